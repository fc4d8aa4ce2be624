// Account codes answered to "cs_init_session": the code the client sent if it has one (0 or more), else a
// new one, the same again for a device id already seen. One process keeps its book in memory; a cluster's
// book is the database's `accounts` table, so two nodes never hand out one code twice.
'use strict';

const { isObject } = require('./options');

function sentCode(data) {
    return isObject(data) && Number.isInteger(data.code) && data.code >= 0 ? data.code : null;
}

function deviceOf(data) {
    return isObject(data) && typeof data.deviceId === 'string' ? data.deviceId : null;
}

class MemoryCodes {
    constructor(firstCode) {
        this.next = firstCode;
        this.byDevice = new Map();
    }

    async assign(data) {
        const given = sentCode(data);
        if (given !== null) return given;
        const device = deviceOf(data);
        if (device !== null && this.byDevice.has(device)) return this.byDevice.get(device);
        const code = this.next++;
        if (device !== null) this.byDevice.set(device, code);
        return code;
    }
}

class DatabaseCodes {
    constructor(pool) {
        this.pool = pool;
    }

    async assign(data) {
        const given = sentCode(data);
        if (given !== null) return given;
        const device = deviceOf(data);
        if (device === null) {
            const { rows } = await this.pool.query("SELECT nextval('account_codes')::integer AS code");
            return rows[0].code;
        }
        // The no-op update makes RETURNING answer for a device that already has its code.
        const { rows } = await this.pool.query(
            `INSERT INTO accounts (device_id) VALUES ($1)
             ON CONFLICT (device_id) DO UPDATE SET device_id = EXCLUDED.device_id RETURNING code`, [device]);
        return rows[0].code;
    }
}

module.exports = { MemoryCodes, DatabaseCodes };
