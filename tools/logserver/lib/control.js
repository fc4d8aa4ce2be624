// Control channel: one JSON command per line on stdin; each gets one reply line on stdout, in the order the
// commands came: "ok <cmd> <count>" (the clients it reached) or "error <text>". Pushes and disconnects go
// through the Socket.IO adapter, so on a cluster they reach the clients of every node; "drop" and "raw"
// touch a client's own connection and so reach only this node's clients.
'use strict';

const readline = require('readline');
const { isObject } = require('./options');

function deviceRoom(deviceId) {
    return `device:${deviceId}`;
}

// Everyone, one socket id, or every connection of one device id.
function audience(io, cmd) {
    if (cmd.socket) return io.in(cmd.socket);
    if (cmd.device) return io.in(deviceRoom(cmd.device));
    return io;
}

function localTargets(io, cmd) {
    const all = [...io.of('/').sockets.values()];
    if (cmd.socket) return all.filter((s) => s.id === cmd.socket);
    if (cmd.device) return all.filter((s) => s.rooms.has(deviceRoom(cmd.device)));
    return all;
}

/// `server` gives what the commands act on: io, envelope(fields), clientConfig(), setClientConfig(config),
/// refusedCount(), shutdown().
function createCommands(server) {
    const { io } = server;
    const reached = async (cmd) => (await audience(io, cmd).fetchSockets()).length;
    return {
        async emit(cmd) {
            if (typeof cmd.event !== 'string' || cmd.event === '') throw new Error('emit needs "event"');
            const payload = isObject(cmd.data) && cmd.envelope !== false ? server.envelope(cmd.data) : cmd.data ?? null;
            const count = await reached(cmd);
            audience(io, cmd).emit(cmd.event, payload);
            return count;
        },
        async client_config(cmd) {
            if (!isObject(cmd.data)) throw new Error('client_config needs an object "data"');
            server.setClientConfig({ ...server.clientConfig(), ...cmd.data });
            const count = await reached(cmd);
            audience(io, cmd).emit('sc_client_config', server.envelope(server.clientConfig()));
            return count;
        },
        async disconnect(cmd) {
            // Socket.IO disconnect from the server side: the client sees "io server disconnect".
            const count = await reached(cmd);
            audience(io, cmd).disconnectSockets(true);
            return count;
        },
        async drop(cmd) {
            // Closes the underlying connection without a Socket.IO goodbye, like a network loss.
            const list = localTargets(io, cmd);
            for (const s of list) s.conn.close();
            return list.length;
        },
        async raw(cmd) {
            // Sends text as the body of an Engine.IO message packet, bypassing the Socket.IO encoder, so
            // tests can feed the client malformed packets.
            if (typeof cmd.data !== 'string') throw new Error('raw needs a string "data"');
            const list = localTargets(io, cmd);
            for (const s of list) s.conn.write(cmd.data);
            return list.length;
        },
        clients: reached,
        async refused() {
            return server.refusedCount();
        },
        async quit() {
            setImmediate(server.shutdown);
            return 0;
        },
    };
}

function listenForCommands(server, input = process.stdin) {
    const commands = createCommands(server);
    const control = readline.createInterface({ input, terminal: false });
    let previous = Promise.resolve();
    control.on('line', (line) => {
        if (line.trim() === '') return;
        previous = previous.then(() => runLine(commands, line)).then((reply) => console.log(reply));
    });
    // The server keeps running when stdin closes (started in the background or with </dev/null).
    control.on('close', () => {});
}

async function runLine(commands, line) {
    try {
        const cmd = JSON.parse(line);
        if (!isObject(cmd)) throw new Error('command must be a JSON object');
        if (!Object.hasOwn(commands, cmd.cmd)) throw new Error(`unknown cmd "${cmd.cmd}"`);
        return `ok ${cmd.cmd} ${await commands[cmd.cmd](cmd)}`;
    } catch (e) {
        return `error ${e.message}`;
    }
}

module.exports = { listenForCommands, deviceRoom };
