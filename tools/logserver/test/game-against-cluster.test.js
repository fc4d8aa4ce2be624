// Our own game against a two-node cluster: the bot plays for real time on the first node, its session
// opening and level records land in PostgreSQL, and a push given on the second node reaches it.
// GAME_EXECUTABLE names the game (CTest sets it); GAME_SECONDS how long it plays (default 20).
'use strict';

const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { spawn } = require('child_process');
const { Client } = require('pg');
const { startCluster } = require('../cluster/cluster');
const { needPeers } = require('./support');

const game = process.env.GAME_EXECUTABLE;
const seconds = Number(process.env.GAME_SECONDS || 20);

async function poll(what, probe, timeoutMs) {
    const deadline = Date.now() + timeoutMs;
    for (;;) {
        const value = await probe();
        if (value) return value;
        if (Date.now() > deadline) throw new Error(`${what}: not within ${timeoutMs} ms`);
        await new Promise((r) => setTimeout(r, 200));
    }
}

test('our game against the cluster', async (t) => {
    if (!needPeers(t, { postgres: true, redis: true })) return;
    assert.ok(game && fs.existsSync(game), 'GAME_EXECUTABLE names the built game');
    const cluster = await startCluster({ nodes: 2 });
    const db = new Client({ connectionString: cluster.postgres.url });
    const dataDir = fs.mkdtempSync(path.join(os.tmpdir(), 'game-cluster-'));
    t.after(async () => {
        await db.end();
        await cluster.stop();
        fs.rmSync(dataDir, { recursive: true, force: true });
    });
    await db.connect();
    const [first, second] = cluster.nodes;

    const run = spawn(game, ['--headless', '--realtime', '--seconds', String(seconds), '--autoplay', '--levels', '1',
        '--log-server', `${first.url}/publish/`, '--data-dir', dataDir], { stdio: 'ignore' });
    const exited = new Promise((resolve) => run.once('exit', (code) => resolve(code)));
    t.after(() => run.kill('SIGKILL'));

    const session = await poll('the session opening in the database', async () =>
        (await db.query("SELECT device_id, node FROM sessions WHERE node = 'node-1'")).rows[0], 15000);
    assert.ok(session.device_id);
    // The session is online once the code is answered; a push before that would still arrive, but this
    // is the moment a live-operations person would push.
    const push = { cmd: 'emit', device: session.device_id, event: 'sc_remote_config',
        data: { remoteConfigData: {}, mapKeyValue: { cluster_push: 'from node 2' } } };
    assert.equal(await second.command(push), 'ok emit 1');

    assert.equal(await exited, 0, 'the game ends on its own and well');
    const levels = (await db.query('SELECT status FROM level_results WHERE device_id = $1', [session.device_id])).rows;
    assert.ok(levels.length >= 1, `the bot's level results reach the database (${levels.length})`);
    const debugLog = fs.readFileSync(path.join(dataDir, 'debug.log'), 'utf8');
    assert.match(debugLog, /cluster_push[^\n]*from node 2/, 'the game heard the push of the other node');
});
