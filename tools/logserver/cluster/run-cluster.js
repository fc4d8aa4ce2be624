// Starts PostgreSQL, Redis and N log-server nodes on loopback and keeps them until SIGINT or SIGTERM (or
// "quit" on stdin), then stops them all. Lines "K {json}" on stdin are control commands for node K
// (counted from 1); its reply comes back as "K ok emit 3".
'use strict';

const readline = require('readline');
const { startCluster } = require('./cluster');

const USAGE = `usage: tools/logserver/run-cluster [--nodes N] [--port P] [--dashboard]
  --nodes N     how many nodes (default 3); with more than one they join through Redis
  --port P      the first node's port (default 12244); the others follow it (P+1, P+2, ...)
  --dashboard   serve /dashboard on every node; the token comes from LOGSERVER_DASHBOARD_TOKEN`;

function parse(argv) {
    const opts = { nodes: 3, port: 12244, dashboard: false };
    for (let i = 0; i < argv.length; i++) {
        const a = argv[i];
        if (a === '--nodes' || a === '--port') {
            const n = Number(argv[++i]);
            if (!Number.isInteger(n) || n < (a === '--nodes' ? 1 : 0)) fail(`${a} needs a number`);
            opts[a.slice(2)] = n;
        } else if (a === '--dashboard') {
            opts.dashboard = true;
        } else if (a === '-h' || a === '--help') {
            console.log(USAGE);
            process.exit(0);
        } else {
            fail(`unknown argument "${a}"`);
        }
    }
    if (opts.dashboard && !process.env.LOGSERVER_DASHBOARD_TOKEN) fail('--dashboard needs LOGSERVER_DASHBOARD_TOKEN');
    return opts;
}

function fail(message) {
    console.error(`run-cluster: ${message}\n${USAGE}`);
    process.exit(2);
}

async function main() {
    const opts = parse(process.argv.slice(2));
    const ports = Array.from({ length: opts.nodes }, (_, i) => (opts.port ? opts.port + i : 0));
    const cluster = await startCluster({
        nodes: opts.nodes,
        ports,
        dashboardToken: opts.dashboard ? process.env.LOGSERVER_DASHBOARD_TOKEN : null,
    });
    // The addresses are printed without their passwords; psql finds the database's in its password file.
    const { port: pgPort, passFile } = cluster.postgres;
    console.log(`postgres: PGPASSFILE=${passFile} psql -h 127.0.0.1 -p ${pgPort} -U logserver logs`);
    if (cluster.redis) console.log(`redis 127.0.0.1:${cluster.redis.port}`);
    cluster.nodes.forEach((node, i) => console.log(`node ${i + 1} ${node.url}/publish/` +
        (opts.dashboard ? `  dashboard http://127.0.0.1:${node.port}/dashboard?token=...` : '')));
    console.log('ready');

    const stop = async () => {
        await cluster.stop();
        process.exit(0);
    };
    process.once('SIGINT', stop);
    process.once('SIGTERM', stop);
    readline.createInterface({ input: process.stdin, terminal: false }).on('line', async (line) => {
        const match = /^\s*(\d+)\s+(\{.*\})\s*$/.exec(line);
        if (line.trim() === 'quit') return stop();
        const node = match && cluster.nodes[Number(match[1]) - 1];
        if (!node) return console.log('error: "K {json}" with K a node number, or "quit"');
        try {
            console.log(`${match[1]} ${await node.command(JSON.parse(match[2]))}`);
        } catch (e) {
            console.log(`${match[1]} error ${e.message}`);
        }
    });
}

main().catch((e) => {
    console.error(`run-cluster: ${e.message}`);
    process.exit(1);
});
