#!/usr/bin/env node
// Development log server: the game's log client connects here over Socket.IO (path "/publish/"), and every
// connection, message and disconnection is appended to a JSON-lines file. It answers the session opening,
// pushes the client configuration on connect, and takes commands on stdin so tests can drive it.
'use strict';

const fs = require('fs');
const http = require('http');
const https = require('https');
const readline = require('readline');
const { Server } = require('socket.io');

const USAGE = `usage: node server.js [--port P] [--host H] [--out FILE] [--ping-interval MS] [--ping-timeout MS]
                      [--client-config JSON] [--first-code N] [--tls-cert PEM --tls-key PEM] [--quiet]
  --port P            port to listen on (default 12244; 0 picks a free one)
  --host H            address to bind (default 127.0.0.1; 0.0.0.0 to reach it from a phone)
  --out FILE          append every record to FILE as JSON lines (default: no file)
  --ping-interval MS  Engine.IO ping interval (default 25000)
  --ping-timeout MS   Engine.IO ping timeout (default 20000)
  --client-config J   JSON object merged over the all-true "sc_client_config" switches
  --first-code N      first account code handed out by "sc_init_session" (default 1000)
  --tls-cert PEM      serve wss:// with this certificate chain (needs --tls-key)
  --tls-key PEM       private key of --tls-cert
  --quiet             do not echo records to stdout`;

function parseArgs(argv) {
    const opts = {
        port: 12244,
        host: '127.0.0.1',
        out: null,
        pingInterval: 25000,
        pingTimeout: 20000,
        clientConfig: {},
        firstCode: 1000,
        quiet: false,
        tlsCert: null,
        tlsKey: null,
    };
    const need = (i, name) => {
        if (i + 1 >= argv.length) fail(`${name} needs a value`);
        return argv[i + 1];
    };
    const int = (text, name) => {
        const n = Number(text);
        if (!Number.isInteger(n) || n < 0) fail(`${name} must be a non-negative integer, got "${text}"`);
        return n;
    };
    for (let i = 0; i < argv.length; i++) {
        const a = argv[i];
        switch (a) {
            case '--port': opts.port = int(need(i, a), a); i++; break;
            case '--host': opts.host = need(i, a); i++; break;
            case '--out': opts.out = need(i, a); i++; break;
            case '--ping-interval': opts.pingInterval = int(need(i, a), a); i++; break;
            case '--ping-timeout': opts.pingTimeout = int(need(i, a), a); i++; break;
            case '--first-code': opts.firstCode = int(need(i, a), a); i++; break;
            case '--client-config': {
                const text = need(i, a);
                i++;
                try {
                    opts.clientConfig = JSON.parse(text);
                } catch (e) {
                    fail(`--client-config is not JSON: ${e.message}`);
                }
                if (!isObject(opts.clientConfig)) fail('--client-config must be a JSON object');
                break;
            }
            case '--tls-cert': opts.tlsCert = need(i, a); i++; break;
            case '--tls-key': opts.tlsKey = need(i, a); i++; break;
            case '--quiet': opts.quiet = true; break;
            case '-h':
            case '--help': console.log(USAGE); process.exit(0); break;
            default: fail(`unknown argument "${a}"`);
        }
    }
    if ((opts.tlsCert === null) !== (opts.tlsKey === null)) fail('--tls-cert and --tls-key go together');
    return opts;
}

function fail(message) {
    console.error(`logserver: ${message}\n${USAGE}`);
    process.exit(2);
}

function isObject(v) {
    return v !== null && typeof v === 'object' && !Array.isArray(v);
}

const opts = parseArgs(process.argv.slice(2));

// Base fields every server message carries.
function envelope(fields) {
    const now = new Date();
    return { status: 0, message: 'Success', timeServer: now.getTime(), localTimeString: now.toString(), ...fields };
}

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

// Account codes are handed out per device id and stay stable for the life of this process.
const codesByDevice = new Map();
let nextCode = opts.firstCode;

function record(entry) {
    const line = JSON.stringify({ t: Date.now(), ...entry });
    // Written synchronously so a reader (or a SIGKILL) never sees half of what was received.
    if (opts.out) fs.appendFileSync(opts.out, line + '\n');
    if (!opts.quiet) console.log(line);
}

function notFound(req, res) {
    res.writeHead(404, { 'Content-Type': 'text/plain' });
    res.end('log server: Socket.IO on /publish/\n');
}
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

// Replies to log messages the client may expect an answer for; the client ignores their content.
const echoReplies = {
    cs_ad_log: (data) => ['sc_ad_log', { sessionId: isObject(data) ? data.sessionId ?? null : null }],
    cs_update_ad_log: () => ['sc_update_ad_log', {}],
    cs_session_mode_log: () => ['sc_session_mode_log', {}],
    cs_load_game_log: () => ['sc_load_game_log', {}],
};

io.on('connection', (socket) => {
    record({ socket: socket.id, event: 'connect', query: socket.handshake.query });
    socket.emit('sc_client_config', envelope(clientConfig));

    socket.onAny((event, ...args) => {
        // A trailing function is the client's acknowledgement request.
        const ack = typeof args[args.length - 1] === 'function' ? args.pop() : null;
        const data = args.length === 0 ? null : args.length === 1 ? args[0] : args;
        record({ socket: socket.id, event, data });
        if (ack) ack(envelope({}));

        if (event === 'cs_init_session') {
            socket.emit('sc_init_session', envelope({ code: assignCode(data) }));
        } else if (echoReplies[event]) {
            const [name, fields] = echoReplies[event](data);
            socket.emit(name, envelope(fields));
        }
    });

    socket.on('disconnect', (reason) => {
        record({ socket: socket.id, event: 'disconnect', reason });
    });
});

function assignCode(data) {
    const given = isObject(data) && Number.isInteger(data.code) ? data.code : -1;
    if (given >= 0) return given;
    const device = isObject(data) && typeof data.deviceId === 'string' ? data.deviceId : null;
    if (device !== null && codesByDevice.has(device)) return codesByDevice.get(device);
    const code = nextCode++;
    if (device !== null) codesByDevice.set(device, code);
    return code;
}

// Control channel: one JSON command per line on stdin; each gets one reply line on stdout,
// "ok <cmd> <count>" or "error <text>".
function targets(cmd) {
    const all = [...io.of('/').sockets.values()];
    return cmd.socket ? all.filter((s) => s.id === cmd.socket) : all;
}

function runCommand(cmd) {
    switch (cmd.cmd) {
        case 'emit': {
            if (typeof cmd.event !== 'string' || cmd.event === '') throw new Error('emit needs "event"');
            const list = targets(cmd);
            const payload = isObject(cmd.data) && cmd.envelope !== false ? envelope(cmd.data) : cmd.data ?? null;
            for (const s of list) s.emit(cmd.event, payload);
            return list.length;
        }
        case 'client_config': {
            if (!isObject(cmd.data)) throw new Error('client_config needs an object "data"');
            clientConfig = { ...clientConfig, ...cmd.data };
            const list = targets(cmd);
            for (const s of list) s.emit('sc_client_config', envelope(clientConfig));
            return list.length;
        }
        case 'disconnect': {
            // Socket.IO disconnect from the server side: the client sees "io server disconnect".
            const list = targets(cmd);
            for (const s of list) s.disconnect(true);
            return list.length;
        }
        case 'drop': {
            // Closes the underlying connection without a Socket.IO goodbye, like a network loss.
            const list = targets(cmd);
            for (const s of list) s.conn.close();
            return list.length;
        }
        case 'raw': {
            // Sends text as the body of an Engine.IO message packet, bypassing the Socket.IO encoder, so
            // tests can feed the client malformed packets.
            if (typeof cmd.data !== 'string') throw new Error('raw needs a string "data"');
            const list = targets(cmd);
            for (const s of list) s.conn.write(cmd.data);
            return list.length;
        }
        case 'clients':
            return targets(cmd).length;
        case 'quit':
            setImmediate(shutdown);
            return 0;
        default:
            throw new Error(`unknown cmd "${cmd.cmd}"`);
    }
}

const control = readline.createInterface({ input: process.stdin, terminal: false });
control.on('line', (line) => {
    if (line.trim() === '') return;
    try {
        const cmd = JSON.parse(line);
        if (!isObject(cmd)) throw new Error('command must be a JSON object');
        const count = runCommand(cmd);
        console.log(`ok ${cmd.cmd} ${count}`);
    } catch (e) {
        console.log(`error ${e.message}`);
    }
});
// The server keeps running when stdin closes (started in the background or with </dev/null).
control.on('close', () => {});

function shutdown() {
    io.close();
    httpServer.close(() => process.exit(0));
    setTimeout(() => process.exit(0), 500).unref();
}
process.on('SIGTERM', shutdown);
process.on('SIGINT', shutdown);

httpServer.on('error', (e) => {
    console.error(`logserver: ${e.message}`);
    process.exit(1);
});
httpServer.listen(opts.port, opts.host, () => {
    console.log(`listening ${httpServer.address().port}`);
});
