// The log server's load test, on loopback only, bounded in devices and time: a cluster (PostgreSQL, Redis
// for more than one node, N nodes) and simulated devices that speak the game's protocol, in a few worker
// processes. Prints sustained records per second, the 99th-percentile acknowledgement time, memory per
// connection, and records sent against records stored. With --kill-one the second node is killed halfway:
// its devices move to the others and nothing acknowledged may be missing.
'use strict';

const fs = require('fs');
const path = require('path');
const crypto = require('crypto');
const { fork } = require('child_process');
const { Client } = require('pg');
const { startCluster } = require('../cluster/cluster');

const USAGE = `usage: node tools/logserver/load/run.js [--devices N] [--nodes N] [--kill-one] [--seconds S]
                      [--ramp-seconds S] [--interval-ms MS] [--workers N] [--screenshot FILE.png]
  --devices N       simulated devices (default 10000, at most 20000)
  --nodes N         log-server nodes (default 1; several join through Redis)
  --kill-one        SIGKILL the second node halfway through the sending
  --seconds S       how long every device sends, after the ramp (default 60, at most 600)
  --ramp-seconds S  over how long the devices connect (default 20)
  --interval-ms MS  one record per device every MS (default 2000: a level every 10 s, faster than anyone plays)
  --workers N       processes the devices are spread over (default 4)
  --screenshot F    when done, a PNG of the dashboard in headless Chromium`;

function parse(argv) {
    const opts = { devices: 10000, nodes: 1, killOne: false, seconds: 60, rampSeconds: 20, intervalMs: 2000, workers: 4, screenshot: null };
    const numbers = { '--devices': 'devices', '--nodes': 'nodes', '--seconds': 'seconds', '--ramp-seconds': 'rampSeconds',
        '--interval-ms': 'intervalMs', '--workers': 'workers' };
    for (let i = 0; i < argv.length; i++) {
        const a = argv[i];
        if (numbers[a]) {
            const n = Number(argv[++i]);
            if (!Number.isInteger(n) || n < 1) fail(`${a} needs a positive whole number`);
            opts[numbers[a]] = n;
        } else if (a === '--kill-one') opts.killOne = true;
        else if (a === '--screenshot') opts.screenshot = argv[++i];
        else fail(`unknown argument "${a}"`);
    }
    if (opts.devices > 20000 || opts.seconds > 600) fail('the load is bounded: at most 20000 devices and 600 s');
    if (opts.killOne && opts.nodes < 2) fail('--kill-one needs at least two nodes');
    return opts;
}

function fail(message) {
    console.error(`load: ${message}\n${USAGE}`);
    process.exit(2);
}

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

function rssBytes(pid) {
    try {
        const match = /VmRSS:\s+(\d+) kB/.exec(fs.readFileSync(`/proc/${pid}/status`, 'utf8'));
        return match ? Number(match[1]) * 1024 : 0;
    } catch {
        return 0;
    }
}

function percentile(histogram, p) {
    const total = histogram.reduce((a, b) => a + b, 0);
    let seen = 0;
    for (let ms = 0; ms < histogram.length; ms++) {
        seen += histogram[ms];
        if (seen >= total * p) return ms;
    }
    return histogram.length - 1;
}

const RECORD_TABLES = ['sessions', 'level_results', 'ads', 'ad_outcomes', 'resource_flows', 'loading_times'];
const STORED_SQL = `SELECT device_id, count(*)::int AS rows, count(DISTINCT client_time)::int AS distinct_records FROM (
    ${RECORD_TABLES.map((t) => `SELECT device_id, client_time FROM ${t}`).join(' UNION ALL ')}
    UNION ALL SELECT device_id, client_time FROM events WHERE event LIKE 'cs\\_%') r
    WHERE device_id LIKE $1 GROUP BY device_id`;

async function screenshot(url, file) {
    const puppeteer = require('puppeteer-core');
    const { chromiumPath } = require('../cluster/peers');
    const browser = await puppeteer.launch({ executablePath: chromiumPath(), headless: true,
        args: ['--no-sandbox', '--disable-gpu', '--disable-dev-shm-usage'] });
    try {
        const page = await browser.newPage();
        await page.setViewport({ width: 1280, height: 1180 });
        await page.goto(url);
        await page.waitForSelector('body[data-ready="true"]', { timeout: 60000 });
        await page.screenshot({ path: file, fullPage: true });
    } finally {
        await browser.close();
    }
}

async function main() {
    const opts = parse(process.argv.slice(2));
    const token = crypto.randomBytes(16).toString('hex');
    console.log(`load: ${opts.devices} devices on ${opts.nodes} node(s), one record each every ${opts.intervalMs} ms ` +
        `for ${opts.seconds} s after a ${opts.rampSeconds} s ramp${opts.killOne ? '; node 2 killed halfway' : ''}`);
    const cluster = await startCluster({ nodes: opts.nodes, dashboardToken: token });
    try {
        await runLoad(opts, cluster, token);
    } finally {
        await cluster.stop();
    }
}

async function runLoad(opts, cluster, token) {
    const urls = cluster.nodes.map((n) => n.url);
    const baseRss = cluster.nodes.map((n) => rssBytes(n.pid));
    const prefix = `load-${Date.now().toString(36)}-`;
    const start = Date.now();
    const share = Math.ceil(opts.devices / opts.workers);
    const reports = [];
    for (let w = 0; w < opts.workers; w++) {
        const first = w * share;
        const count = Math.min(share, opts.devices - first);
        if (count <= 0) break;
        const child = fork(path.join(__dirname, 'devices.js'), [], { stdio: 'inherit' });
        reports.push(new Promise((resolve, reject) => {
            child.once('message', resolve);
            child.once('exit', (code) => reject(new Error(`device worker ${w} ended (${code}) without a report`)));
        }));
        child.send({ urls, first, count, prefix, timeBase: start, rampSeconds: opts.rampSeconds, sendSeconds: opts.seconds,
            intervalMs: opts.intervalMs, drainSeconds: 60 });
    }

    // Memory once every device is connected, before any node is killed.
    await sleep((opts.rampSeconds + 3) * 1000);
    const fullRss = cluster.nodes.map((n) => rssBytes(n.pid));
    if (opts.killOne) {
        await sleep((opts.seconds / 2 - 3) * 1000);
        await cluster.nodes[1].kill();
        console.log(`load: node 2 killed at ${Math.round((Date.now() - start) / 1000)} s`);
    }
    const results = await Promise.all(reports);

    const latency = new Array(results[0].latency.length).fill(0);
    const perSecond = [];
    let sent = 0, acked = 0, unacked = 0, reconnects = 0;
    const perDevice = {};
    for (const r of results) {
        r.latency.forEach((n, ms) => { latency[ms] += n; });
        const offset = Math.round((r.start - start) / 1000);
        r.ackedPerSecond.forEach((n, s) => { perSecond[s + offset] = (perSecond[s + offset] ?? 0) + (n ?? 0); });
        sent += r.sent;
        acked += r.acked;
        unacked += r.unacked;
        reconnects += r.reconnects;
        Object.assign(perDevice, r.perDevice);
    }
    // The steady window: every device connected and on its beat, until the sending stops.
    const from = opts.rampSeconds + Math.ceil(opts.intervalMs / 1000);
    const to = opts.rampSeconds + opts.seconds;
    let inWindow = 0;
    for (let s = from; s < to; s++) inWindow += perSecond[s] ?? 0;

    const db = new Client({ connectionString: cluster.postgres.url });
    await db.connect();
    const { rows } = await db.query(STORED_SQL, [`${prefix}%`]);
    await db.end();
    let stored = 0, distinct = 0, missing = 0;
    const storedByDevice = new Map(rows.map((r) => [r.device_id, r]));
    for (const [device, count] of Object.entries(perDevice)) {
        const row = storedByDevice.get(device) ?? { rows: 0, distinct_records: 0 };
        stored += row.rows;
        distinct += row.distinct_records;
        missing += Math.max(0, count - row.distinct_records);
    }
    const memory = fullRss.reduce((sum, rss, i) => sum + rss - baseRss[i], 0) / opts.devices;

    console.log(`sustained: ${Math.round(inWindow / (to - from))} records/s acknowledged (s ${from} to ${to})`);
    console.log(`acknowledgement: p50 ${percentile(latency, 0.5)} ms, p99 ${percentile(latency, 0.99)} ms, ` +
        `max ${percentile(latency, 1)} ms`);
    console.log(`memory per connection: ${(memory / 1024).toFixed(1)} KiB (server RSS ` +
        `${fullRss.map((b) => `${(b / 2 ** 20).toFixed(0)} MiB`).join(', ')} with every device connected)`);
    console.log(`records: sent ${sent}, acknowledged ${acked}, unacknowledged ${unacked}; stored ${stored} ` +
        `(${distinct} distinct), missing ${missing}, stored twice ${stored - distinct}; connections lost or refused ${reconnects}`);
    console.log(acked === sent && missing === 0 && (opts.killOne || stored === acked)
        ? 'load: every acknowledged record is stored' : 'load: FAILED: records were lost or left unacknowledged');
    if (opts.screenshot) {
        const port = cluster.nodes.find((n) => n.child.exitCode === null && n.child.signalCode === null).port;
        await screenshot(`http://127.0.0.1:${port}/dashboard?token=${token}`, opts.screenshot);
        console.log(`load: dashboard screenshot in ${opts.screenshot}`);
    }
    if (missing > 0 || unacked > 0) process.exitCode = 1;
}

main().catch((e) => {
    console.error(`load: ${e.stack || e.message}`);
    process.exit(1);
});
