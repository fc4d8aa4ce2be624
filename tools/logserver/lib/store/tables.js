// Where each client message goes in the database: one table per kind a studio queries, a column per field,
// and the `events` table (the message as JSON) for everything else. A message whose fields do not have the
// types its table expects goes to `events` whole, so a malformed record is kept rather than squeezed.
'use strict';

const { isObject } = require('../options');

// Columns every table has, filled from the record's envelope rather than the message.
const COMMON_COLUMNS = [
    ['received_at', 'timestamptz'],
    ['node', 'text'],
    ['socket_id', 'text'],
    ['device_id', 'text'],
    ['client_time', 'bigint'],
];

// [column, message field, type]
const MESSAGE_TABLES = {
    cs_init_session: {
        table: 'sessions',
        columns: [
            ['code', 'code', 'int'],
            ['game_id', 'gameId', 'text'],
            ['platform', 'platform', 'text'],
            ['app_version', 'appVersion', 'text'],
            ['device_name', 'deviceName', 'text'],
            ['device_os', 'deviceOS', 'text'],
            ['fcm_token', 'fcmToken', 'text'],
            ['device_model', 'deviceModel', 'text'],
            ['screen_width', 'screenWidth', 'int'],
            ['screen_height', 'screenHeight', 'int'],
            ['system_memory_size', 'systemMemorySize', 'int'],
        ],
    },
    cs_level_log: {
        table: 'level_results',
        columns: [
            ['level', 'level', 'int'],
            ['difficulty', 'difficulty', 'text'],
            ['duration', 'duration', 'int'],
            ['status', 'status', 'text'],
            ['where_label', 'where', 'text'],
        ],
    },
    cs_ad_log: {
        table: 'ads',
        columns: [
            ['ad_session', 'sessionId', 'text'],
            ['type', 'type', 'text'],
            ['ad_id', 'adId', 'text'],
            ['ad_source', 'adSource', 'text'],
            ['ad_name', 'adName', 'text'],
            ['ad_where', 'adWhere', 'text'],
            ['level', 'level', 'int'],
        ],
    },
    cs_update_ad_log: {
        table: 'ad_outcomes',
        columns: [
            ['ad_session', 'sessionId', 'text'],
            ['status', 'status', 'text'],
        ],
    },
    cs_resource_log: {
        table: 'resource_flows',
        columns: [
            ['flow_type', 'flowType', 'text'],
            ['item_type', 'itemType', 'text'],
            ['item_id', 'itemId', 'text'],
            ['currency', 'currency', 'text'],
            ['amount', 'amount', 'bigint'],
            ['level', 'level', 'int'],
            ['value_before', 'valueBefore', 'bigint'],
            ['value_after', 'valueAfter', 'bigint'],
            ['detail', 'detail', 'jsonb'],
        ],
    },
    cs_load_game_log: {
        table: 'loading_times',
        columns: [
            ['time_load_game', 'timeLoadGame', 'bigint'],
            ['level', 'level', 'int'],
        ],
    },
};

const EVENTS_TABLE = { table: 'events', columns: [['event', null, 'text'], ['data', null, 'jsonb']] };

const SQL_TYPES = { int: 'integer', bigint: 'bigint', text: 'text', jsonb: 'jsonb', timestamptz: 'timestamptz' };

const INT32_MAX = 2 ** 31 - 1;
const FITS = {
    int: (v) => Number.isInteger(v) && Math.abs(v) <= INT32_MAX,
    bigint: (v) => Number.isSafeInteger(v),
    text: (v) => typeof v === 'string',
    jsonb: (v) => isObject(v),
    timestamptz: (v) => v instanceof Date,
};

/// The table layout for an event name, and its column values (common columns first), for one record:
/// { table, values }. Records that do not fit a typed table land in `events`.
function rowFor(entry) {
    const common = [new Date(entry.t), entry.node ?? null, entry.socket ?? null, entry.device ?? null];
    const data = entry.data;
    const table = MESSAGE_TABLES[entry.event];
    if (table && isObject(data)) {
        const clientTime = data.clientTime ?? null;
        const values = table.columns.map(([, field]) => data[field] ?? null);
        const types = table.columns.map(([, , type]) => type);
        const fits = (clientTime === null || FITS.bigint(clientTime)) &&
            values.every((v, i) => v === null || FITS[types[i]](v));
        if (fits) return { table, values: [...common, clientTime, ...values.map((v, i) => encode(v, types[i]))] };
    }
    const clientTime = isObject(data) && FITS.bigint(data.clientTime) ? data.clientTime : null;
    return { table: EVENTS_TABLE, values: [...common, clientTime, entry.event, encode(eventData(entry), 'jsonb')] };
}

// The JSON file's connect and disconnect lines carry their query and reason beside `data`.
function eventData(entry) {
    if (entry.event === 'connect') return { query: entry.query ?? null };
    if (entry.event === 'disconnect') return { reason: entry.reason ?? null };
    return entry.data ?? null;
}

// jsonb travels as JSON text: the driver would turn an object into an array literal, a string into no JSON.
function encode(value, type) {
    return type === 'jsonb' && value !== null ? JSON.stringify(value) : value;
}

function allTables() {
    return [...Object.values(MESSAGE_TABLES), EVENTS_TABLE];
}

function columnsOf(table) {
    return [...COMMON_COLUMNS, ...table.columns.map(([column, , type]) => [column, type])];
}

module.exports = { rowFor, allTables, columnsOf, SQL_TYPES };
