// What the log server's tests share: the peer check, and a device that speaks the game's protocol.
'use strict';

const { io } = require('socket.io-client');
const { missingPeers } = require('../cluster/peers');

/// Skips the test (or fails it under GAME_REQUIRE_PEERS=1, as CI demands) when a peer is missing.
function needPeers(t, peers) {
    const reason = missingPeers(peers);
    if (!reason) return true;
    if (process.env.GAME_REQUIRE_PEERS === '1') throw new Error(`GAME_REQUIRE_PEERS=1, but this test cannot run: ${reason}`);
    t.skip(reason);
    return false;
}

/// A client on `url` with the game's handshake query; resolves once connected. `firstConfig` is the
/// promise of the "sc_client_config" the server sends on connect.
async function connectDevice(url, code = -1) {
    const socket = io(url, {
        path: '/publish/',
        transports: ['websocket'],
        reconnection: false,
        forceNew: true,
        query: { version: '1.0.0', platform: 'android', timezone: '0', language: 'English', code: String(code) },
    });
    socket.firstConfig = nextEvent(socket, 'sc_client_config');
    socket.firstConfig.catch(() => {});
    await new Promise((resolve, reject) => {
        socket.once('connect', resolve);
        socket.once('connect_error', reject);
    });
    return socket;
}

/// The next `event` the socket receives, or a rejection after `timeoutMs`.
function nextEvent(socket, event, timeoutMs = 5000) {
    return new Promise((resolve, reject) => {
        const timer = setTimeout(() => reject(new Error(`no ${event} within ${timeoutMs} ms`)), timeoutMs);
        socket.once(event, (data) => {
            clearTimeout(timer);
            resolve(data);
        });
    });
}

/// Sends a session opening for `deviceId` and resolves with the code the server answers.
async function openSession(socket, deviceId, fields = {}) {
    const answer = nextEvent(socket, 'sc_init_session');
    await socket.emitWithAck('cs_init_session', { clientTime: Date.now(), code: -1, deviceId, ...fields });
    return (await answer).code;
}

module.exports = { needPeers, connectDevice, nextEvent, openSession };
