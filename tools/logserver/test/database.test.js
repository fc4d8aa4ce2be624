// One node on a fresh PostgreSQL: each kind of record lands in the table a studio queries, a record the
// database refuses is kept in the file and counted without spoiling its batch, and a malformed one is kept
// whole as JSON. Every record is acknowledged only once it is kept.
'use strict';

const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('fs');
const path = require('path');
const { Client } = require('pg');
const { startCluster } = require('../cluster/cluster');
const { needPeers, connectDevice, openSession } = require('./support');

test('records in PostgreSQL', async (t) => {
    if (!needPeers(t, { postgres: true })) return;
    const cluster = await startCluster({ nodes: 1, extraArgs: ['--first-code', '500'] });
    const db = new Client({ connectionString: cluster.postgres.url });
    t.after(async () => {
        await db.end();
        await cluster.stop();
    });
    await db.connect();
    const [node] = cluster.nodes;

    await t.test('each kind of record lands in its own table, with the device that sent it', async () => {
        const socket = await connectDevice(node.url);
        t.after(() => socket.close());
        const code = await openSession(socket, 'dev-tables', {
            gameId: 'com.studio.game', platform: 'android', appVersion: '1.2.3', deviceModel: 'Pixel 7',
            screenWidth: 1080, screenHeight: 2400, systemMemorySize: 7826, fcmToken: null,
        });
        assert.equal(code, 500, 'the first code of a new book');
        const sends = [
            ['cs_level_log', { level: 4, difficulty: 'normal', duration: 37, status: 'pass', where: '' }],
            ['cs_ad_log', { sessionId: 'ad-1', type: 'Interstitial', adId: 'x', adSource: 'net', adName: 'n', adWhere: 'level_end', level: 4 }],
            ['cs_update_ad_log', { sessionId: 'ad-1', status: 'Success' }],
            ['cs_resource_log', { flowType: 'source', itemType: 'boss_reward', itemId: 'coin', currency: 'money',
                amount: 250, level: 4, valueBefore: 100, valueAfter: 350, detail: { chest: 'gold' } }],
            ['cs_load_game_log', { timeLoadGame: 1830, level: 4 }],
            ['cs_fcm_received_log', { messageId: 'm-1', buttonClicked: 'open', gameRunning: true }],
        ];
        for (const [event, data] of sends) await socket.emitWithAck(event, { clientTime: 1700000000000, ...data });

        const one = async (sql) => (await db.query(sql)).rows;
        const cases = [
            ["SELECT code, app_version, device_model, screen_width, fcm_token FROM sessions WHERE device_id = 'dev-tables'",
                [{ code: -1, app_version: '1.2.3', device_model: 'Pixel 7', screen_width: 1080, fcm_token: null }]],
            ["SELECT level, difficulty, duration, status FROM level_results WHERE device_id = 'dev-tables'",
                [{ level: 4, difficulty: 'normal', duration: 37, status: 'pass' }]],
            ["SELECT ad_session, type, ad_where FROM ads WHERE device_id = 'dev-tables'",
                [{ ad_session: 'ad-1', type: 'Interstitial', ad_where: 'level_end' }]],
            ["SELECT ad_session, status FROM ad_outcomes WHERE device_id = 'dev-tables'", [{ ad_session: 'ad-1', status: 'Success' }]],
            ["SELECT flow_type, amount::int, value_after::int, detail FROM resource_flows WHERE device_id = 'dev-tables'",
                [{ flow_type: 'source', amount: 250, value_after: 350, detail: { chest: 'gold' } }]],
            ["SELECT time_load_game::int, client_time::text FROM loading_times WHERE device_id = 'dev-tables'",
                [{ time_load_game: 1830, client_time: '1700000000000' }]],
            ["SELECT data->>'messageId' AS id FROM events WHERE device_id = 'dev-tables' AND event = 'cs_fcm_received_log'",
                [{ id: 'm-1' }]],
            ["SELECT node FROM level_results WHERE device_id = 'dev-tables'", [{ node: 'node-1' }]],
        ];
        for (const [sql, expected] of cases) assert.deepEqual(await one(sql), expected, sql);
        const connects = await one("SELECT data->'query'->>'language' AS language FROM events WHERE event = 'connect'");
        assert.ok(connects.some((r) => r.language === 'English'), 'the connection and its query are kept');
    });

    await t.test('a refused record is kept in the file and counted; the rest of its batch is stored', async () => {
        const socket = await connectDevice(node.url);
        t.after(() => socket.close());
        await openSession(socket, 'dev-refused');
        // PostgreSQL stores no NUL character in text: this one record cannot go in.
        const levels = [1, 2, 3, 4, 5].map((level) => ({ clientTime: level, level, difficulty: 'normal', duration: 9,
            status: level === 3 ? 'pa\u0000ss' : 'fail', where: '' }));
        await Promise.all(levels.map((level) => socket.emitWithAck('cs_level_log', level)));

        const { rows } = await db.query("SELECT level FROM level_results WHERE device_id = 'dev-refused' ORDER BY level");
        assert.deepEqual(rows.map((r) => r.level), [1, 2, 4, 5]);
        const kept = fs.readFileSync(path.join(cluster.dir, 'refused-1.jsonl'), 'utf8').trim().split('\n').map(JSON.parse);
        assert.equal(kept.length, 1);
        assert.equal(kept[0].event, 'cs_level_log');
        assert.equal(kept[0].data.status, 'pa\u0000ss');
        assert.match(kept[0].refused, /0x00|\\u0000/);
        assert.equal(await node.command({ cmd: 'refused' }), 'ok refused 1');
    });

    await t.test('a record whose fields have the wrong types is kept whole as JSON', async () => {
        const socket = await connectDevice(node.url);
        t.after(() => socket.close());
        await openSession(socket, 'dev-malformed');
        await socket.emitWithAck('cs_level_log', { clientTime: 1, level: 'three', status: 'pass' });
        await socket.emitWithAck('cs_resource_log', { clientTime: 2, amount: 2 ** 60, flowType: 'sink' });
        const { rows } = await db.query(
            "SELECT event, data->>'level' AS level FROM events WHERE device_id = 'dev-malformed' AND event LIKE 'cs_%' ORDER BY id");
        assert.deepEqual(rows, [{ event: 'cs_level_log', level: 'three' }, { event: 'cs_resource_log', level: null }]);
    });
});
