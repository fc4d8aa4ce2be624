// Opens the PostgreSQL side of a node: the connection pool, the tables, the batched record store and the
// account book.
'use strict';

const { Pool } = require('pg');
const { ensureSchema } = require('./schema');
const { DatabaseStore } = require('./database-store');
const { DatabaseCodes } = require('../codes');

/// `refusals` is the FileStore that keeps what the database refuses; `onPressure(pressed)` as in
/// DatabaseStore. The URL (and so its password) is handed to the driver only.
async function openDatabase(opts, refusals, onPressure) {
    const pool = new Pool({ connectionString: opts.db, max: 8 });
    // An idle connection the server drops must not end the process; the next query reconnects.
    pool.on('error', (e) => console.error(`logserver: database connection lost: ${e.message}`));
    try {
        await ensureSchema(pool, opts.firstCode);
    } catch (e) {
        await pool.end().catch(() => {});
        throw new Error(`cannot prepare the database: ${e.message}`);
    }
    const store = new DatabaseStore({ pool, refusals, onPressure });
    return {
        pool,
        store,
        codes: new DatabaseCodes(pool),
        pressed: () => store.pressed,
        close: () => pool.end(),
    };
}

module.exports = { openDatabase };
