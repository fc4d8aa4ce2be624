// Writes records into PostgreSQL in batches, one statement per batch. A record's promise settles once it
// is committed (the server acknowledges it then), or once it is kept in the refusal file with the reason
// the database gave. While the database is unreachable the batch waits and is retried; when too many
// records wait, the store asks the server to stop reading from its clients until the queue has drained.
'use strict';

const { rowFor, columnsOf, SQL_TYPES } = require('./tables');

// SQLSTATE classes that say "this record cannot go in": data exceptions, integrity violations, a
// statement the database does not accept, program limits. Anything else (a lost connection, a server
// shutting down, too many clients) passes and the batch is tried again.
const REFUSAL_CLASSES = new Set(['22', '23', '42', '54']);

function isRefusal(error) {
    return typeof error.code === 'string' && error.code.length === 5 && REFUSAL_CLASSES.has(error.code.slice(0, 2));
}

// One statement for a whole batch, whatever tables it touches: each table's rows as one array per column,
// the tables chained as data-modifying WITH clauses. A single statement is atomic on its own and costs one
// round trip, which matters when the node's event loop is busy with thousands of clients.
function batchStatement(groups) {
    const inserts = [];
    const params = [];
    for (const [table, rows] of groups) {
        const columns = columnsOf(table);
        const arrays = columns.map(([, type], c) => {
            params.push(rows.map((row) => row[c]));
            return `$${params.length}::${SQL_TYPES[type]}[]`;
        });
        inserts.push(`INSERT INTO ${table.table} (${columns.map(([name]) => name).join(', ')}) ` +
            `SELECT * FROM unnest(${arrays.join(', ')})`);
    }
    const last = inserts.pop();
    const text = inserts.length ? `WITH ${inserts.map((sql, i) => `w${i} AS (${sql})`).join(', ')} ${last}` : last;
    return { text, params };
}

class DatabaseStore {
    /// `refusals` keeps what the database refuses (a FileStore); `onPressure(true|false)` is told when the
    /// server should stop and start reading from its clients again.
    constructor({ pool, refusals, onPressure = () => {}, batchSize = 2000, highWater = 20000, lowWater = 5000 }) {
        this.pool = pool;
        this.refusals = refusals;
        this.onPressure = onPressure;
        this.batchSize = batchSize;
        this.highWater = highWater;
        this.lowWater = lowWater;
        this.queue = [];
        this.refused = 0;
        this.pressed = false;
        this.draining = null;
        this.retryDelay = 0;
    }

    /// Resolves once the record is committed or kept in the refusal file; rejects only when neither held.
    store(entry) {
        return new Promise((resolve, reject) => {
            this.queue.push({ entry, resolve, reject });
            this.updatePressure();
            if (!this.draining) this.draining = this.drain().finally(() => { this.draining = null; });
        });
    }

    /// Waits until every queued record is settled, or `timeoutMs` has passed.
    async flush(timeoutMs) {
        const deadline = Date.now() + timeoutMs;
        while (this.draining && Date.now() < deadline)
            await Promise.race([this.draining, new Promise((r) => setTimeout(r, Math.max(0, deadline - Date.now())))]);
    }

    async drain() {
        while (this.queue.length > 0) {
            const batch = this.queue.splice(0, this.batchSize);
            try {
                await this.insertBatch(batch);
                this.retryDelay = 0;
            } catch (error) {
                // Whatever did not settle waits at the head of the queue, in its order.
                this.queue.unshift(...batch.filter((item) => !item.settled));
                this.retryDelay = Math.min(5000, Math.max(200, this.retryDelay * 2));
                console.error(`logserver: the database is unavailable (${error.message}); retrying in ${this.retryDelay} ms`);
                await new Promise((r) => setTimeout(r, this.retryDelay));
            }
            this.updatePressure();
        }
    }

    async insertBatch(batch) {
        try {
            await this.insert(batch);
        } catch (error) {
            if (!isRefusal(error)) throw error;
            // One record spoils its batch: find it by writing each alone.
            for (const item of batch) await this.insertAlone(item);
            return;
        }
        for (const item of batch) this.settle(item);
    }

    async insertAlone(item) {
        try {
            await this.insert([item]);
            this.settle(item);
        } catch (error) {
            if (!isRefusal(error)) throw error;
            this.refuse(item, error);
        }
    }

    async insert(items) {
        const groups = new Map();
        for (const { entry } of items) {
            const { table, values } = rowFor(entry);
            if (!groups.has(table)) groups.set(table, []);
            groups.get(table).push(values);
        }
        const { text, params } = batchStatement(groups);
        await this.pool.query(text, params);
    }

    refuse(item, error) {
        try {
            this.refusals.append({ ...item.entry, refused: error.message });
        } catch (fileError) {
            item.settled = true;
            item.reject(fileError);
            return;
        }
        this.refused++;
        console.error(`logserver: the database refused a ${item.entry.event} record (${error.message}); ` +
            `kept in ${this.refusals.path} (${this.refused} so far)`);
        this.settle(item);
    }

    settle(item) {
        item.settled = true;
        item.resolve();
    }

    updatePressure() {
        const waiting = this.queue.length;
        if (!this.pressed && waiting >= this.highWater) {
            this.pressed = true;
            this.onPressure(true);
        } else if (this.pressed && waiting <= this.lowWater) {
            this.pressed = false;
            this.onPressure(false);
        }
    }
}

module.exports = { DatabaseStore };
