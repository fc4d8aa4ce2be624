#!/usr/bin/env node
// The game's log server: the log client connects here over Socket.IO (path "/publish/"). Every connection,
// message and disconnection is recorded, in a JSON-lines file by default or in PostgreSQL with --db. It
// answers the session opening, pushes the client configuration on connect, and takes commands on stdin so
// tests and operators can drive it. With --redis several such nodes act as one server.
'use strict';

const fs = require('fs');
const http = require('http');
const https = require('https');
const { Server } = require('socket.io');

const { parseArgs, UsageError, USAGE, isObject } = require('./lib/options');
const { FileStore, NoStore } = require('./lib/store/file-store');
const { MemoryCodes } = require('./lib/codes');
const { listenForCommands, deviceRoom } = require('./lib/control');

function readOptions() {
    try {
        const opts = parseArgs(process.argv.slice(2));
        if (opts.help) {
            console.log(USAGE);
            process.exit(0);
        }
        return opts;
    } catch (e) {
        if (!(e instanceof UsageError)) throw e;
        console.error(`logserver: ${e.message}\n${USAGE}`);
        process.exit(2);
    }
}

// Base fields every server message carries.
function envelope(fields) {
    const now = new Date();
    return { status: 0, message: 'Success', timeServer: now.getTime(), localTimeString: now.toString(), ...fields };
}

// Replies to log messages the client may expect an answer for; the client ignores their content.
const echoReplies = {
    cs_ad_log: (data) => ['sc_ad_log', { sessionId: isObject(data) ? data.sessionId ?? null : null }],
    cs_update_ad_log: () => ['sc_update_ad_log', {}],
    cs_session_mode_log: () => ['sc_session_mode_log', {}],
    cs_load_game_log: () => ['sc_load_game_log', {}],
};

// While the database catches up, the server stops reading its clients' sockets; what they send waits in
// their kernel buffers and, beyond that, on the clients.
function setReading(socket, reading) {
    const ws = socket.conn.transport && socket.conn.transport.socket;
    if (!ws || typeof ws.pause !== 'function') return;
    if (reading) ws.resume();
    else ws.pause();
}

// Where records go, who hands out account codes, and what else the node serves: the file and an in-memory
// book by default; with --db the database (and the dashboard), with --redis the other nodes too.
async function openBackends(opts, io) {
    const fileStore = opts.out ? new FileStore(opts.out) : null;
    if (!opts.db) {
        return { store: fileStore ?? new NoStore(), codes: new MemoryCodes(opts.firstCode), pressed: () => false,
            dashboard: null, close: async () => {} };
    }
    const { openDatabase } = require('./lib/store/database');
    const database = await openDatabase(opts, fileStore, (pressed) => {
        for (const s of io.of('/').sockets.values()) setReading(s, !pressed);
    });
    const cluster = opts.redis ? await require('./lib/cluster').joinCluster(io, opts.redis) : null;
    const dashboard = opts.dashboardToken
        ? require('./lib/dashboard/dashboard').createDashboard(database.pool, opts.dashboardToken) : null;
    return {
        ...database,
        dashboard,
        close: async () => {
            if (cluster) await cluster.close();
            await database.close();
        },
    };
}

async function main() {
    const opts = readOptions();
    let dashboard = null;
    const notFound = (req, res) => {
        if (dashboard && dashboard.handle(req, res)) return;
        res.writeHead(404, { 'Content-Type': 'text/plain' });
        res.end('log server: Socket.IO on /publish/\n');
    };
    const httpServer = opts.tlsCert
        ? https.createServer({ cert: fs.readFileSync(opts.tlsCert), key: fs.readFileSync(opts.tlsKey) }, notFound)
        : http.createServer(notFound);
    const io = new Server(httpServer, {
        path: '/publish/',
        serveClient: false,
        pingInterval: opts.pingInterval,
        pingTimeout: opts.pingTimeout,
        maxHttpBufferSize: 1e6,
    });

    let backends;
    try {
        backends = await openBackends(opts, io);
    } catch (e) {
        // The message names what failed; the URLs, which may hold passwords, stay out of it.
        console.error(`logserver: ${e.message}`);
        process.exit(1);
    }
    dashboard = backends.dashboard;
    const { store, codes } = backends;

    let clientConfig = {
        logAd: true,
        logLevel: true,
        logInapp: true,
        logResource: true,
        logTimeLoadGame: true,
        logSessionMode: true,
        updateAccount: true,
        ...opts.clientConfig,
    };
    // Another node's client_config command changes this node's switches too, for its later connects.
    if (opts.redis) io.on('client_config', (config) => { clientConfig = config; });

    function record(entry) {
        const full = { t: Date.now(), ...(opts.node && { node: opts.node }), ...entry };
        if (!opts.quiet) console.log(JSON.stringify(full));
        return store.store(full);
    }
    const recordOrWarn = (entry) => record(entry).catch((e) => console.error(`logserver: record lost: ${e.message}`));

    io.on('connection', (socket) => {
        if (backends.pressed()) setReading(socket, false);
        recordOrWarn({ socket: socket.id, event: 'connect', query: socket.handshake.query });
        socket.emit('sc_client_config', envelope(clientConfig));

        socket.onAny((event, ...args) => {
            // A trailing function is the client's acknowledgement request, answered once the record is kept.
            const ack = typeof args[args.length - 1] === 'function' ? args.pop() : null;
            const data = args.length === 0 ? null : args.length === 1 ? args[0] : args;
            if (event === 'cs_init_session' && isObject(data) && typeof data.deviceId === 'string') {
                socket.data.deviceId = data.deviceId;
                socket.join(deviceRoom(data.deviceId));
            }
            record({ socket: socket.id, device: socket.data.deviceId, event, data }).then(
                () => ack && ack(envelope({})),
                (e) => console.error(`logserver: ${event} not kept, not acknowledged: ${e.message}`));

            if (event === 'cs_init_session') {
                codes.assign(data).then(
                    (code) => socket.emit('sc_init_session', envelope({ code })),
                    (e) => console.error(`logserver: no account code for a session opening: ${e.message}`));
            } else if (echoReplies[event]) {
                const [name, fields] = echoReplies[event](data);
                socket.emit(name, envelope(fields));
            }
        });

        socket.on('disconnect', (reason) => {
            recordOrWarn({ socket: socket.id, device: socket.data.deviceId, event: 'disconnect', reason });
        });
    });

    let stopping = false;
    async function shutdown() {
        if (stopping) return;
        stopping = true;
        setTimeout(() => process.exit(0), 15000).unref();
        await new Promise((resolve) => io.close(() => resolve()));
        // What was received before the stop is still written.
        await store.flush(10000);
        await backends.close();
        process.exit(0);
    }
    process.on('SIGTERM', shutdown);
    process.on('SIGINT', shutdown);

    listenForCommands({
        io,
        envelope,
        clientConfig: () => clientConfig,
        setClientConfig: (config) => {
            clientConfig = config;
            if (opts.redis) io.serverSideEmit('client_config', config);
        },
        refusedCount: () => store.refused ?? 0,
        shutdown,
    });

    httpServer.on('error', (e) => {
        console.error(`logserver: ${e.message}`);
        process.exit(1);
    });
    httpServer.listen(opts.port, opts.host, () => {
        console.log(`listening ${httpServer.address().port}`);
    });
}

main();
