// The dashboard in headless Chromium, after three devices played through the server: the page is refused
// without its token, and with it the charts hold the figures of what was sent.
'use strict';

const test = require('node:test');
const assert = require('node:assert/strict');
const puppeteer = require('puppeteer-core');
const { startCluster } = require('../cluster/cluster');
const { chromiumPath } = require('../cluster/peers');
const { needPeers, connectDevice, openSession } = require('./support');

const TOKEN = 'dashboard-test-token';

// Three players: A passes levels 0 and 1; B passes 0 and fails 1 twice; C fails 0.
const PLAYS = {
    'dev-a': [['cs_level_log', { level: 0, status: 'pass' }], ['cs_level_log', { level: 1, status: 'pass' }],
        ['cs_ad_log', { sessionId: 's1', type: 'RewardedVideo', adWhere: 'revive' }], ['cs_update_ad_log', { sessionId: 's1', status: 'Success' }],
        ['cs_resource_log', { flowType: 'source', itemType: 'boss_reward', currency: 'money', amount: 250 }],
        ['cs_load_game_log', { timeLoadGame: 1200, level: 0 }]],
    'dev-b': [['cs_level_log', { level: 0, status: 'pass' }], ['cs_level_log', { level: 1, status: 'fail' }],
        ['cs_level_log', { level: 1, status: 'fail' }],
        ['cs_ad_log', { sessionId: 's2', type: 'RewardedVideo', adWhere: 'revive' }], ['cs_update_ad_log', { sessionId: 's2', status: 'Fail' }],
        ['cs_resource_log', { flowType: 'sink', itemType: 'support', currency: 'money', amount: 60 }],
        ['cs_load_game_log', { timeLoadGame: 1800, level: 1 }]],
    'dev-c': [['cs_level_log', { level: 0, status: 'fail' }],
        ['cs_ad_log', { sessionId: 's3', type: 'Interstitial', adWhere: 'level_end' }],
        ['cs_resource_log', { flowType: 'source', itemType: 'daily_gift', currency: 'money', amount: 100 }],
        ['cs_load_game_log', { timeLoadGame: 12000, level: 0 }]],
};

test('the dashboard', async (t) => {
    if (!needPeers(t, { postgres: true, chromium: true })) return;
    const cluster = await startCluster({ nodes: 1, dashboardToken: TOKEN });
    t.after(() => cluster.stop());
    const base = `http://127.0.0.1:${cluster.nodes[0].port}`;
    for (const [device, plays] of Object.entries(PLAYS)) {
        const socket = await connectDevice(cluster.nodes[0].url);
        await openSession(socket, device);
        for (const [event, data] of plays) await socket.emitWithAck(event, { clientTime: Date.now(), ...data });
        socket.close();
    }

    await t.test('is refused without its token, and the refusal does not show the token', async () => {
        for (const [url, headers] of [[`${base}/dashboard`, {}], [`${base}/dashboard/data.json`, {}],
            [`${base}/dashboard?token=wrong`, {}], [`${base}/dashboard/data.json`, { Authorization: 'Bearer wrong' }],
            [`${base}/dashboard/data.json`, { Cookie: `dashboard=${TOKEN}` }]]) {
            const response = await fetch(url, { headers, redirect: 'manual' });
            assert.equal(response.status, 401, `${url} ${JSON.stringify(headers)}`);
            assert.ok(!(await response.text()).includes(TOKEN));
        }
        const withToken = await fetch(`${base}/dashboard/data.json`, { headers: { Authorization: `Bearer ${TOKEN}` } });
        assert.equal(withToken.status, 200);
    });

    await t.test('the charts hold the numbers of the database', async () => {
        const browser = await puppeteer.launch({ executablePath: chromiumPath(), headless: true,
            args: ['--no-sandbox', '--disable-gpu', '--disable-dev-shm-usage'] });
        t.after(() => browser.close());
        const page = await browser.newPage();
        const errors = [];
        page.on('pageerror', (e) => errors.push(e.message));
        await page.goto(`${base}/dashboard?token=${TOKEN}`);
        assert.equal(new URL(page.url()).search, '', 'the token leaves the address bar');
        await page.waitForSelector('body[data-ready="true"]', { timeout: 15000 });
        const charts = await page.evaluate(() => Object.fromEntries(['days', 'funnel', 'ads', 'coins', 'loading'].map((id) => {
            const { data } = Chart.getChart(id);
            return [id, { labels: data.labels, sets: data.datasets.map((d) => d.data) }];
        })));
        assert.deepEqual(errors, []);

        assert.deepEqual(charts.days.sets, [[3], [3]], 'three devices, three sessions today');
        assert.deepEqual(charts.funnel.labels, ['level 0', 'level 1']);
        assert.deepEqual(charts.funnel.sets, [[66.7, 33.3], [33.3, 66.7]], 'passed share of 3 players; fails of attempts');
        assert.deepEqual(charts.ads.labels, [['revive', 'RewardedVideo'], ['level_end', 'Interstitial']]);
        assert.deepEqual(charts.ads.sets, [[1, 0], [1, 0], [0, 0], [0, 1]], 'success, fail, open, no outcome yet');
        assert.deepEqual(charts.coins.labels, ['source: boss_reward', 'source: daily_gift', 'sink: support']);
        assert.deepEqual(charts.coins.sets, [[250, 100, -60]]);
        const loads = charts.loading.sets[0];
        assert.equal(loads[2], 1, '1.2 s');
        assert.equal(loads[3], 1, '1.8 s');
        assert.equal(loads[loads.length - 1], 1, '12 s: the slowest bucket');
        assert.equal(loads.reduce((a, b) => a + b, 0), 3);
        const totals = await page.$eval('.totals', (e) => e.innerText.replace(/\s+/g, ' ').trim());
        assert.equal(totals, '3 devices 3 sessions 6 level results 3 ads shown');
    });
});
