// A whole log-server cluster on this machine: PostgreSQL, Redis (when there is more than one node) and N
// nodes, all on loopback. stop() ends every process and removes every folder, and so does the end of this
// process by a signal or an uncaught error.
'use strict';

const fs = require('fs');
const os = require('os');
const path = require('path');
const { startPostgres, startRedis } = require('./peers');
const { LogNode } = require('./log-node');

const running = new Set();

async function stopAll() {
    await Promise.allSettled([...running].map((cluster) => cluster.stop()));
}
let exitHooked = false;
function stopOnExit() {
    if (exitHooked) return;
    exitHooked = true;
    for (const signal of ['SIGINT', 'SIGTERM']) process.once(signal, () => stopAll().then(() => process.exit(130)));
    process.once('uncaughtException', (e) => {
        console.error(e);
        stopAll().then(() => process.exit(1));
    });
}

/// `nodes`: how many; `ports`: their ports (default free ones); `redis`: join them through Redis (default
/// when there are several); `dashboardToken`; `extraArgs`: more server.js flags for every node.
async function startCluster({ nodes = 1, ports = [], redis = nodes > 1, dashboardToken = null, extraArgs = [] } = {}) {
    stopOnExit();
    const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'logserver-cluster-'));
    const cluster = { dir, postgres: null, redis: null, nodes: [] };
    cluster.stop = async () => {
        running.delete(cluster);
        await Promise.allSettled(cluster.nodes.map((n) => n.stop()));
        await Promise.allSettled([cluster.redis?.stop(), cluster.postgres?.stop()]);
        fs.rmSync(dir, { recursive: true, force: true });
    };
    cluster.nodeArgs = (i) => ['--node', `node-${i + 1}`, '--out', path.join(dir, `refused-${i + 1}.jsonl`), '--quiet', ...extraArgs];
    running.add(cluster);
    try {
        cluster.postgres = await startPostgres();
        if (redis) cluster.redis = await startRedis();
        // The addresses with their passwords, and the token, go through the environment: a command line is
        // visible to every user of the machine.
        const env = { ...process.env, LOGSERVER_DB: cluster.postgres.url };
        delete env.LOGSERVER_REDIS;
        delete env.LOGSERVER_DASHBOARD_TOKEN;
        if (cluster.redis) env.LOGSERVER_REDIS = cluster.redis.url;
        if (dashboardToken) env.LOGSERVER_DASHBOARD_TOKEN = dashboardToken;
        for (let i = 0; i < nodes; i++)
            cluster.nodes.push(await LogNode.start(cluster.nodeArgs(i), { port: ports[i] ?? 0, env }));
    } catch (e) {
        await cluster.stop();
        throw e;
    }
    return cluster;
}

module.exports = { startCluster };
