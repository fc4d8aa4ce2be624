// A share of the load test's simulated devices, in one process (forked by run.js). Each device speaks the
// game's protocol: it connects, opens a session, then sends level, ad and resource records at its rate,
// each with an acknowledgement request. A record counts as sent once acknowledged; until then it is kept,
// and sent again on another node when its node goes away. Reports its figures to the parent when done.
'use strict';

const { io } = require('socket.io-client');

const LATENCY_BUCKETS = 60001; // one per millisecond up to a minute

// One fast player's level, as records: the result, an ad and its outcome, a coin flow, a loading time.
// Each level is harder than the last, and a lost level is played again.
const PLACEMENTS = [['game_completed', 'Interstitial'], ['game_completed', 'Interstitial'], ['revive', 'RewardedVideo'],
    ['pick_popup_coin bag', 'RewardedVideo'], ['boss_reward_popup_claimreward', 'RewardedVideo']];
const FLOWS = [['sink', 'support', 500], ['source', 'boss_reward', 1000], ['source', 'daily_gift', 300],
    ['sink', 'character', 2000], ['source', 'support', 100]];
const pick = (list) => list[Math.floor(Math.random() * list.length)];

const CYCLE = [
    (d) => {
        d.passed = Math.random() > 0.1 + 0.06 * d.level;
        return ['cs_level_log', { level: d.level, difficulty: 'normal', duration: 8 + Math.floor(Math.random() * 40),
            status: d.passed ? 'pass' : 'fail', where: '' }];
    },
    (d) => {
        const [adWhere, type] = pick(PLACEMENTS);
        d.adSession = `${d.id}-${d.seq}`;
        return ['cs_ad_log', { sessionId: d.adSession, type, adId: 'sim-1', adSource: 'SimNetwork', adName: 'SimNetwork',
            adWhere, level: d.level }];
    },
    (d) => {
        const roll = Math.random();
        return ['cs_update_ad_log', { sessionId: d.adSession, status: roll < 0.85 ? 'Success' : roll < 0.95 ? 'Fail' : 'Open' }];
    },
    (d) => {
        const [flowType, itemType, amount] = pick(FLOWS);
        const valueAfter = flowType === 'sink' ? 5000 - amount : 5000 + amount;
        return ['cs_resource_log', { flowType, itemType, itemId: '1', currency: 'money', amount, level: d.level,
            valueBefore: 5000, valueAfter, detail: {} }];
    },
    (d) => ['cs_load_game_log', { timeLoadGame: Math.round(600 + 900 * -Math.log(1 - Math.random() * 0.999)), level: d.level }],
];

class Device {
    constructor(worker, id, urlIndex) {
        this.worker = worker;
        this.id = id;
        this.urlIndex = urlIndex;
        this.seq = 0;
        this.level = 0;
        this.step = 0;
        this.passed = false;
        this.adSession = null;
        this.code = -1;
        this.pending = new Map(); // seq -> [event, data, first sent at]
        this.socket = null;
        this.online = false;
    }

    connect() {
        const { urls } = this.worker;
        const socket = io(urls[this.urlIndex % urls.length], {
            path: '/publish/', transports: ['websocket'], reconnection: false, forceNew: true, timeout: 20000,
            query: { version: '1.0.0', platform: 'android', timezone: '0', language: 'English', code: String(this.code) },
        });
        this.socket = socket;
        socket.on('connect', () => {
            this.online = true;
            this.send(...this.record('cs_init_session', { code: this.code, gameId: 'com.studio.game', deviceId: this.id,
                platform: 'android', appVersion: '1.0.0', deviceName: 'load', deviceOS: 'Android 14', deviceModel: 'Load',
                screenWidth: 1080, screenHeight: 2400, systemMemorySize: 8000 }));
            // What the last node never acknowledged goes again, in its order.
            for (const [seq, [event, data]] of this.pending) if (!this.pending.get(seq).inFlight) this.emit(seq, event, data);
        });
        socket.on('sc_init_session', (answer) => { this.code = answer.code; });
        const lost = () => {
            if (this.socket !== socket || this.worker.stopped) return;
            this.socket = null;
            this.online = false;
            for (const entry of this.pending.values()) entry.inFlight = false;
            socket.close();
            this.worker.reconnects++;
            // Another node, after a pause, so that a node's devices do not all arrive at once.
            this.urlIndex++;
            setTimeout(() => this.connect(), 500 + Math.random() * 1500);
        };
        socket.on('disconnect', lost);
        socket.on('connect_error', lost);
    }

    record(event, fields) {
        this.seq++;
        return [this.seq, event, { clientTime: this.worker.timeBase + this.seq, ...fields }];
    }

    /// The next record of the cycle.
    sendNext() {
        const [event, data] = CYCLE[this.step](this);
        this.step = (this.step + 1) % CYCLE.length;
        if (this.step === 0 && this.passed) this.level++;
        this.send(...this.record(event, data));
    }

    send(seq, event, data) {
        const entry = [event, data, Date.now()];
        this.pending.set(seq, entry);
        this.worker.sent++;
        if (this.online) this.emit(seq, event, data);
    }

    emit(seq, event, data) {
        const socket = this.socket;
        this.pending.get(seq).inFlight = true;
        const emittedAt = Date.now();
        socket.emit(event, data, () => {
            if (!this.pending.delete(seq)) return;
            this.worker.acked(Date.now() - emittedAt);
        });
    }
}

class Worker {
    constructor(config) {
        Object.assign(this, config);
        this.sent = 0;
        this.ackedCount = 0;
        this.reconnects = 0;
        this.latency = new Uint32Array(LATENCY_BUCKETS);
        this.ackedPerSecond = [];
        this.start = Date.now();
        this.devices = [];
        this.stopped = false;
    }

    acked(ms) {
        this.ackedCount++;
        this.latency[Math.min(ms, LATENCY_BUCKETS - 1)]++;
        const second = Math.floor((Date.now() - this.start) / 1000);
        this.ackedPerSecond[second] = (this.ackedPerSecond[second] ?? 0) + 1;
    }

    async run() {
        const rampGap = (this.rampSeconds * 1000) / this.count;
        for (let i = 0; i < this.count; i++) {
            const index = this.first + i;
            const device = new Device(this, `${this.prefix}${index}`, index);
            this.devices.push(device);
            device.connect();
            await sleep(rampGap);
        }
        const stopAt = this.start + (this.rampSeconds + this.sendSeconds) * 1000;
        // Each device sends on its own beat, spread over the interval.
        for (const device of this.devices) {
            const beat = () => {
                if (Date.now() >= stopAt) return;
                device.sendNext();
                device.timer = setTimeout(beat, this.intervalMs);
            };
            device.timer = setTimeout(beat, Math.random() * this.intervalMs);
        }
        await sleep(Math.max(0, stopAt - Date.now()));
        for (const device of this.devices) clearTimeout(device.timer);
        // Bounded wait for the last acknowledgements.
        const drainUntil = Date.now() + this.drainSeconds * 1000;
        while (this.devices.some((d) => d.pending.size > 0) && Date.now() < drainUntil) await sleep(200);
        const unacked = this.devices.reduce((n, d) => n + d.pending.size, 0);
        const perDevice = Object.fromEntries(this.devices.map((d) => [d.id, d.seq]));
        this.stopped = true;
        for (const device of this.devices) device.socket?.close();
        return { sent: this.sent, acked: this.ackedCount, unacked, reconnects: this.reconnects,
            latency: Array.from(this.latency), ackedPerSecond: this.ackedPerSecond, perDevice, start: this.start };
    }
}

function sleep(ms) {
    return new Promise((r) => setTimeout(r, ms));
}

process.once('message', async (config) => {
    const worker = new Worker(config);
    const report = await worker.run();
    process.send(report, () => process.exit(0));
});
