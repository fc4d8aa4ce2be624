// One log-server node (server.js) as a child process: started on a free port, driven through its control
// channel on stdin, stopped or killed.
'use strict';

const path = require('path');
const readline = require('readline');
const { spawn } = require('child_process');
const { waitForOutput, stopChild } = require('./peers');

const SERVER = path.join(__dirname, '..', 'server.js');

class LogNode {
    /// `args` are server.js flags besides --port; `port` 0 lets the server pick a free one and say which:
    /// a port probed free here and handed over could be taken by a parallel test before the server binds.
    static async start(args, { port = 0, env = process.env } = {}) {
        const child = spawn(process.execPath, [SERVER, '--port', String(port), ...args],
            { stdio: ['pipe', 'pipe', 'pipe'], env });
        const node = new LogNode(child, port);
        try {
            const [, listening] = await waitForOutput(child, /^listening (\d+)$/m, 20000);
            node.port = Number(listening);
        } catch (e) {
            await node.stop();
            throw new Error(`log node did not start: ${e.message}; stderr: ${node.stderr.slice(-500)}`);
        }
        return node;
    }

    constructor(child, port) {
        this.child = child;
        this.port = port;
        this.pid = child.pid;
        this.stderr = '';
        this.replies = [];
        this.waiting = [];
        child.stderr.on('data', (d) => { this.stderr += d; });
        readline.createInterface({ input: child.stdout }).on('line', (line) => {
            if (!/^(ok|error) /.test(line)) return;
            const waiter = this.waiting.shift();
            if (waiter) waiter(line);
        });
    }

    get url() {
        return `ws://127.0.0.1:${this.port}`;
    }

    /// Sends one control command; resolves with its reply line ("ok emit 3", "error ...").
    command(cmd) {
        return new Promise((resolve, reject) => {
            const timer = setTimeout(() => reject(new Error(`no reply to ${JSON.stringify(cmd)}`)), 10000);
            this.waiting.push((line) => {
                clearTimeout(timer);
                resolve(line);
            });
            this.child.stdin.write(JSON.stringify(cmd) + '\n');
        });
    }

    /// SIGKILL: the node loses whatever it had not written.
    kill() {
        if (this.child.exitCode !== null || this.child.signalCode !== null) return Promise.resolve();
        return new Promise((resolve) => {
            this.child.once('exit', () => resolve());
            this.child.kill('SIGKILL');
        });
    }

    stop() {
        return stopChild(this.child);
    }
}

module.exports = { LogNode };
