// Joins this node to the others through Redis: broadcasts, rooms and server-side events of any node reach
// the clients and the servers of every node.
'use strict';

const { createClient } = require('redis');
const { createAdapter } = require('@socket.io/redis-adapter');

async function joinCluster(io, url) {
    const pub = createClient({ url });
    const sub = pub.duplicate();
    // The client reconnects by itself; its errors are reported without the URL, which may hold a password.
    for (const client of [pub, sub]) client.on('error', (e) => console.error(`logserver: redis: ${e.message}`));
    try {
        await Promise.all([pub.connect(), sub.connect()]);
    } catch (e) {
        throw new Error(`cannot reach redis: ${e.message}`);
    }
    io.adapter(createAdapter(pub, sub));
    return {
        close: async () => {
            await Promise.allSettled([pub.quit(), sub.quit()]);
        },
    };
}

module.exports = { joinCluster };
