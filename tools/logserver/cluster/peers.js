// PostgreSQL and Redis as ordinary child processes on loopback ports, each in its own temporary folder,
// for the tests, the load test and run-cluster: never the system's services. Each start returns an
// object whose stop() ends the process and removes its folder.
'use strict';

const fs = require('fs');
const os = require('os');
const path = require('path');
const net = require('net');
const crypto = require('crypto');
const { spawn, execFileSync } = require('child_process');

const PG_BIN = '/usr/lib/postgresql/15/bin';

/// Why the database peers cannot run here (empty when they can): the tests skip or fail on it.
function missingPeers({ postgres = false, redis = false, chromium = false } = {}) {
    const missing = [];
    if (postgres && !fs.existsSync(path.join(PG_BIN, 'pg_ctl'))) missing.push(`PostgreSQL 15 (${PG_BIN}/pg_ctl)`);
    if (redis && !onPath('redis-server')) missing.push('redis-server');
    if (chromium && !chromiumPath()) missing.push('chromium');
    return missing.length ? `missing: ${missing.join(', ')}; tools/logserver/install-peers installs them` : '';
}

function onPath(name) {
    return (process.env.PATH || '').split(':').some((dir) => dir && isExecutable(path.join(dir, name)));
}

function isExecutable(file) {
    try {
        fs.accessSync(file, fs.constants.X_OK);
        return true;
    } catch {
        return false;
    }
}

function chromiumPath() {
    return ['/usr/bin/chromium', '/usr/bin/chromium-browser'].find(isExecutable) ?? null;
}

function freePort() {
    return new Promise((resolve, reject) => {
        const server = net.createServer();
        server.once('error', reject);
        server.listen(0, '127.0.0.1', () => {
            const { port } = server.address();
            server.close(() => resolve(port));
        });
    });
}

function run(command, args, options = {}) {
    return new Promise((resolve, reject) => {
        const child = spawn(command, args, { stdio: ['ignore', 'pipe', 'pipe'], ...options });
        let output = '';
        child.stdout.on('data', (d) => { output += d; });
        child.stderr.on('data', (d) => { output += d; });
        child.on('error', reject);
        child.on('exit', (code) => (code === 0 ? resolve(output) : reject(new Error(`${command} failed (${code}): ${output.trim()}`))));
    });
}

// initdb refuses to run as root: as root the cluster belongs to the postgres account of the package.
function databaseUser(dir) {
    if (process.getuid() !== 0) return { cwd: dir };
    const uid = Number(execFileSync('id', ['-u', 'postgres']).toString());
    const gid = Number(execFileSync('id', ['-g', 'postgres']).toString());
    return { uid, gid, cwd: dir };
}

/// A fresh PostgreSQL 15 cluster on 127.0.0.1, with a random password: { url, port, passFile, stop() }. The server
/// runs as this process's child, not as a daemon, so that whatever ends this process's group ends it too.
async function startPostgres() {
    const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'logserver-pg-'));
    const owner = databaseUser(dir);
    if (owner.uid !== undefined) fs.chownSync(dir, owner.uid, owner.gid);
    const data = path.join(dir, 'data');
    const password = crypto.randomBytes(12).toString('hex');
    const pwfile = path.join(dir, 'pw');
    fs.writeFileSync(pwfile, password + '\n', { mode: 0o600 });
    if (owner.uid !== undefined) fs.chownSync(pwfile, owner.uid, owner.gid);
    const port = await freePort();
    let server = null;
    const stop = async () => {
        // SIGINT is the fast shutdown: open sessions are ended, nothing waits for them.
        if (server) await stopChild(server, 10000, 'SIGINT');
        fs.rmSync(dir, { recursive: true, force: true });
    };
    try {
        await run(path.join(PG_BIN, 'initdb'), ['-D', data, '-U', 'logserver', '-A', 'scram-sha-256',
            `--pwfile=${pwfile}`, '-E', 'UTF8', '--no-sync'], owner);
        server = spawn(path.join(PG_BIN, 'postgres'), ['-D', data, '-p', String(port), '-k', dir,
            '-c', 'listen_addresses=127.0.0.1', '-c', 'fsync=off', '-c', 'max_connections=100'],
        { ...owner, stdio: ['ignore', 'ignore', 'pipe'] });
        await waitForOutput(server, /ready to accept connections/, 60000, server.stderr);
        await run(path.join(PG_BIN, 'createdb'), ['-h', '127.0.0.1', '-p', String(port), '-U', 'logserver', 'logs'],
            { ...owner, env: { ...process.env, PGPASSWORD: password } });
    } catch (e) {
        await stop();
        throw e;
    }
    // For psql and other tools, in the file format they read (PGPASSFILE), readable by this user only.
    const passFile = path.join(dir, 'pgpass');
    fs.writeFileSync(passFile, `127.0.0.1:${port}:logs:logserver:${password}\n`, { mode: 0o600 });
    return { url: `postgres://logserver:${password}@127.0.0.1:${port}/logs`, port, passFile, stop };
}

/// A Redis on 127.0.0.1 that keeps nothing on disk, with a random password: { url, port, stop() }.
async function startRedis() {
    const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'logserver-redis-'));
    const password = crypto.randomBytes(12).toString('hex');
    const port = await freePort();
    // The password in a file of its own, not on the command line.
    const config = path.join(dir, 'redis.conf');
    fs.writeFileSync(config, `requirepass ${password}\n`, { mode: 0o600 });
    const child = spawn('redis-server', [config, '--port', String(port), '--bind', '127.0.0.1', '--save', '',
        '--appendonly', 'no', '--dir', dir], { stdio: ['ignore', 'pipe', 'pipe'] });
    const stop = () => stopChild(child).then(() => fs.rmSync(dir, { recursive: true, force: true }));
    try {
        await waitForOutput(child, /Ready to accept connections/, 15000);
    } catch (e) {
        await stop();
        throw e;
    }
    return { url: `redis://:${password}@127.0.0.1:${port}`, port, stop };
}

function waitForOutput(child, pattern, timeoutMs, stream = child.stdout) {
    return new Promise((resolve, reject) => {
        let seen = '';
        const timer = setTimeout(() => reject(new Error(`no ${pattern} within ${timeoutMs} ms: ${seen.slice(-500)}`)), timeoutMs);
        const onData = (d) => {
            seen += d;
            const match = seen.match(pattern);
            if (match) {
                clearTimeout(timer);
                stream.off('data', onData);
                resolve(match);
            }
        };
        stream.on('data', onData);
        child.once('exit', (code) => {
            clearTimeout(timer);
            reject(new Error(`exited (${code}) before ${pattern}: ${seen.slice(-500)}`));
        });
    });
}

/// `signal` (SIGTERM), then SIGKILL if it has not gone within `graceMs`.
function stopChild(child, graceMs = 5000, signal = 'SIGTERM') {
    if (child.exitCode !== null || child.signalCode !== null) return Promise.resolve();
    return new Promise((resolve) => {
        const timer = setTimeout(() => child.kill('SIGKILL'), graceMs);
        child.once('exit', () => {
            clearTimeout(timer);
            resolve();
        });
        child.kill(signal);
    });
}

module.exports = { startPostgres, startRedis, missingPeers, chromiumPath, freePort, waitForOutput, stopChild };
