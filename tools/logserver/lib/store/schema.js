// Creates the record tables and the account book when they are missing. Every node of a cluster runs this
// at start, so it holds an advisory lock: two nodes creating the same table at once would fail one of them.
'use strict';

const { allTables, columnsOf, SQL_TYPES } = require('./tables');

const SCHEMA_LOCK = 0x6c6f6773; // any constant shared by every node

// What the dashboard groups and joins by.
const INDEXES = [
    ['sessions', 'received_at'],
    ['level_results', 'level'],
    ['ads', 'ad_session'],
    ['ad_outcomes', 'ad_session'],
];

function tableStatement(table) {
    const columns = columnsOf(table).map(([name, type]) => `${name} ${SQL_TYPES[type]}`);
    return `CREATE TABLE IF NOT EXISTS ${table.table} (id bigserial PRIMARY KEY, ${columns.join(', ')})`;
}

/// Creates what is missing; `firstCode` is the first account code when the book is new.
async function ensureSchema(pool, firstCode) {
    const client = await pool.connect();
    try {
        await client.query('BEGIN');
        await client.query('SELECT pg_advisory_xact_lock($1)', [SCHEMA_LOCK]);
        for (const table of allTables()) await client.query(tableStatement(table));
        for (const [table, column] of INDEXES)
            await client.query(`CREATE INDEX IF NOT EXISTS ${table}_${column} ON ${table} (${column})`);
        // The sequence's start cannot be a bind parameter; it is an integer the command line checked.
        await client.query(`CREATE SEQUENCE IF NOT EXISTS account_codes START WITH ${Number(firstCode)} MINVALUE 0`);
        await client.query(`CREATE TABLE IF NOT EXISTS accounts (
            code integer PRIMARY KEY DEFAULT nextval('account_codes'),
            device_id text UNIQUE,
            created_at timestamptz NOT NULL DEFAULT now())`);
        await client.query('COMMIT');
    } catch (e) {
        await client.query('ROLLBACK').catch(() => {});
        throw e;
    } finally {
        client.release();
    }
}

module.exports = { ensureSchema };
