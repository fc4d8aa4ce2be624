// Two nodes joined through Redis on one PostgreSQL: a control command given on either node reaches the
// clients of both, to all or to one device, and account codes stay unique across the nodes.
'use strict';

const test = require('node:test');
const assert = require('node:assert/strict');
const { startCluster } = require('../cluster/cluster');
const { needPeers, connectDevice, nextEvent, openSession } = require('./support');

test('two nodes as one server', async (t) => {
    if (!needPeers(t, { postgres: true, redis: true })) return;
    const cluster = await startCluster({ nodes: 2 });
    t.after(() => cluster.stop());
    const [first, second] = cluster.nodes;
    const sockets = [];
    t.after(() => sockets.forEach((s) => s.close()));
    const device = async (node, id) => {
        const socket = await connectDevice(node.url);
        sockets.push(socket);
        socket.code = await openSession(socket, id);
        return socket;
    };

    await t.test('a push given on one node reaches the clients of both, or only the device it names', async () => {
        const onFirst = await device(first, 'dev-a');
        const onSecond = await device(second, 'dev-b');
        const topic = { subscribe: true, topicName: 'news_en' };
        const heard = [nextEvent(onFirst, 'sc_subscribe_topic'), nextEvent(onSecond, 'sc_subscribe_topic')];
        assert.equal(await second.command({ cmd: 'emit', event: 'sc_subscribe_topic', data: topic }), 'ok emit 2');
        for (const data of await Promise.all(heard)) assert.equal(data.topicName, 'news_en');

        let strayPush = false;
        onSecond.once('sc_client_config', () => { strayPush = true; });
        const pushed = nextEvent(onFirst, 'sc_client_config');
        assert.equal(await second.command({ cmd: 'client_config', device: 'dev-a', data: { logAd: false } }),
            'ok client_config 1');
        assert.equal((await pushed).logAd, false);
        // The same command's switches hold for the first node's later connections too.
        const later = await connectDevice(first.url);
        sockets.push(later);
        assert.equal((await later.firstConfig).logAd, false);
        assert.equal(strayPush, false, 'the other device got no push');
    });

    await t.test('account codes are unique across nodes, and one device keeps its code on any node', async () => {
        const ids = Array.from({ length: 12 }, (_, i) => `dev-code-${i}`);
        const devices = await Promise.all(ids.map((id, i) => device(cluster.nodes[i % 2], id)));
        const codes = devices.map((d) => d.code);
        assert.equal(new Set(codes).size, codes.length, `codes ${codes}`);
        const again = await device(second, ids[0]);
        assert.equal(again.code, codes[0], 'dev-code-0 opened its first session on the first node');
    });
});
