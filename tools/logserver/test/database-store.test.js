// The batched store on a stand-in database that can be down: while it is, records wait (none is
// acknowledged, none is lost), the server is asked to stop reading once too many wait, and when the
// database is back they are written in their order and reading resumes.
'use strict';

const test = require('node:test');
const assert = require('node:assert/strict');
const { DatabaseStore } = require('../lib/store/database-store');

/// A pool whose connections fail while `down`; what the inserts carry is kept in `levels`.
function flakyPool() {
    const pool = { down: true, levels: [], attempts: 0 };
    pool.query = async (sql, params) => {
        pool.attempts++;
        if (pool.down) throw Object.assign(new Error('connect ECONNREFUSED 127.0.0.1:5432'), { code: 'ECONNREFUSED' });
        // The level column of level_results: the common columns come first.
        if (sql.startsWith('INSERT INTO level_results')) pool.levels.push(...params[5]);
    };
    return pool;
}

test('records wait while the database is down, press back, and go in once it is back', async () => {
    const pool = flakyPool();
    const pressure = [];
    const store = new DatabaseStore({ pool, refusals: null, onPressure: (p) => pressure.push(p),
        batchSize: 2, highWater: 3, lowWater: 0 });
    let settled = 0;
    const levels = [1, 2, 3, 4, 5];
    const done = levels.map((level) => store.store({ t: 0, socket: 's', event: 'cs_level_log',
        data: { clientTime: level, level, difficulty: 'normal', duration: 1, status: 'pass', where: '' } })
        .then(() => { settled++; }));

    while (pool.attempts < 2) await new Promise((r) => setTimeout(r, 20));
    assert.equal(settled, 0, 'nothing is acknowledged while the database is down');
    assert.deepEqual(pressure, [true], 'too many records wait: stop reading');

    pool.down = false;
    await Promise.all(done);
    assert.deepEqual(pool.levels, levels, 'every record, once, in its order');
    assert.deepEqual(pressure, [true, false], 'drained: read again');
    assert.equal(store.refused, 0);
});
