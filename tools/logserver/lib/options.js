// The log server's command line. Secrets (the dashboard token, passwords inside --db and --redis) are taken
// from here or the environment and never echoed back, not even in an error.
'use strict';

const USAGE = `usage: node server.js [--port P] [--host H] [--out FILE] [--ping-interval MS] [--ping-timeout MS]
                      [--client-config JSON] [--first-code N] [--tls-cert PEM --tls-key PEM] [--quiet]
                      [--db URL] [--redis URL] [--node NAME] [--dashboard-token TOKEN]
  --port P            port to listen on (default 12244; 0 picks a free one)
  --host H            address to bind (default 127.0.0.1; 0.0.0.0 to reach it from a phone)
  --out FILE          append every record to FILE as JSON lines (default: no file); with --db only the
                      records the database refuses go there, and --out is required
  --ping-interval MS  Engine.IO ping interval (default 25000)
  --ping-timeout MS   Engine.IO ping timeout (default 20000)
  --client-config J   JSON object merged over the all-true "sc_client_config" switches
  --first-code N      first account code handed out by "sc_init_session" (default 1000)
  --tls-cert PEM      serve wss:// with this certificate chain (needs --tls-key)
  --tls-key PEM       private key of --tls-cert
  --quiet             do not echo records to stdout
  --db URL            store records in PostgreSQL (postgres://USER:PASSWORD@HOST:PORT/DB; or set
                      LOGSERVER_DB, and PG* variables fill what the URL leaves out); the database also
                      hands out the account codes
  --redis URL         join the other nodes on this Redis (redis://[:PASSWORD@]HOST:PORT; or set
                      LOGSERVER_REDIS); needs --db
  --node NAME         this node's name in the stored records (default node-<pid>)
  --dashboard-token T serve /dashboard to holders of T (or set LOGSERVER_DASHBOARD_TOKEN); needs --db`;

class UsageError extends Error {}

function parseArgs(argv, env = process.env) {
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
        db: null,
        redis: null,
        node: `node-${process.pid}`,
        dashboardToken: env.LOGSERVER_DASHBOARD_TOKEN || null,
        help: false,
    };
    const need = (i, name) => {
        if (i + 1 >= argv.length) throw new UsageError(`${name} needs a value`);
        return argv[i + 1];
    };
    const int = (text, name) => {
        const n = Number(text);
        if (!Number.isInteger(n) || n < 0) throw new UsageError(`${name} must be a non-negative integer, got "${text}"`);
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
            case '--client-config': opts.clientConfig = jsonObject(need(i, a), a); i++; break;
            case '--tls-cert': opts.tlsCert = need(i, a); i++; break;
            case '--tls-key': opts.tlsKey = need(i, a); i++; break;
            case '--quiet': opts.quiet = true; break;
            case '--db': opts.db = url(need(i, a), a, ['postgres:', 'postgresql:']); i++; break;
            case '--redis': opts.redis = url(need(i, a), a, ['redis:']); i++; break;
            case '--node': opts.node = need(i, a); i++; break;
            case '--dashboard-token': opts.dashboardToken = need(i, a); i++; break;
            case '-h':
            case '--help': opts.help = true; break;
            default: throw new UsageError(`unknown argument "${a}"`);
        }
    }
    // The environment keeps passwords off the command line, which every user of the machine can read.
    if (opts.db === null && env.LOGSERVER_DB) opts.db = url(env.LOGSERVER_DB, 'LOGSERVER_DB', ['postgres:', 'postgresql:']);
    if (opts.redis === null && env.LOGSERVER_REDIS) opts.redis = url(env.LOGSERVER_REDIS, 'LOGSERVER_REDIS', ['redis:']);
    if ((opts.tlsCert === null) !== (opts.tlsKey === null)) throw new UsageError('--tls-cert and --tls-key go together');
    if (opts.db && !opts.out) throw new UsageError('--db needs --out FILE for the records the database refuses');
    // Several nodes handing out codes from their own memory would give two devices the same account.
    if (opts.redis && !opts.db) throw new UsageError('--redis needs --db: the account codes must come from one place');
    if (opts.dashboardToken !== null && !opts.db) throw new UsageError('the dashboard reads the database: it needs --db');
    if (opts.dashboardToken === '') throw new UsageError('the dashboard token must not be empty');
    return opts;
}

function jsonObject(text, name) {
    let value;
    try {
        value = JSON.parse(text);
    } catch (e) {
        throw new UsageError(`${name} is not JSON: ${e.message}`);
    }
    if (!isObject(value)) throw new UsageError(`${name} must be a JSON object`);
    return value;
}

// Checks the scheme only; the error names the flag, never the value, which may hold a password.
function url(text, name, schemes) {
    let parsed;
    try {
        parsed = new URL(text);
    } catch {
        throw new UsageError(`${name} is not a URL`);
    }
    if (!schemes.includes(parsed.protocol)) throw new UsageError(`${name} must start with ${schemes[0]}//`);
    return text;
}

function isObject(v) {
    return v !== null && typeof v === 'object' && !Array.isArray(v);
}

module.exports = { parseArgs, UsageError, USAGE, isObject };
