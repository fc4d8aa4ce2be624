// The live-operations page under /dashboard, for holders of the token only. The token is compared in
// constant time and never logged; a browser shows it once (/dashboard?token=...) and then carries a
// cookie derived from it, so the token itself does not stay in its address bar or history.
'use strict';

const fs = require('fs');
const path = require('path');
const crypto = require('crypto');
const { dashboardData } = require('./queries');

const PAGE_DIR = path.join(__dirname, 'page');
const ASSETS = {
    '/dashboard': ['index.html', 'text/html; charset=utf-8'],
    '/dashboard/app.js': ['app.js', 'text/javascript; charset=utf-8'],
    '/dashboard/style.css': ['style.css', 'text/css; charset=utf-8'],
    '/dashboard/chart.js': [path.join(path.dirname(require.resolve('chart.js')), 'chart.umd.min.js'), 'text/javascript; charset=utf-8'],
};
const COOKIE = 'dashboard';
const HEADERS = {
    'Cache-Control': 'no-store',
    'X-Content-Type-Options': 'nosniff',
    'Content-Security-Policy': "default-src 'self'; frame-ancestors 'none'",
    'Referrer-Policy': 'no-referrer',
};

// Hashing first gives both sides one length, which timingSafeEqual needs, and leaks nothing of it.
function sameSecret(given, expected) {
    const digest = (text) => crypto.createHash('sha256').update(text).digest();
    return crypto.timingSafeEqual(digest(given), digest(expected));
}

function cookieOf(req) {
    for (const part of (req.headers.cookie || '').split(';')) {
        const [name, ...value] = part.trim().split('=');
        if (name === COOKIE) return value.join('=');
    }
    return null;
}

function bearerOf(req) {
    const match = /^Bearer (.+)$/.exec(req.headers.authorization || '');
    return match ? match[1] : null;
}

function createDashboard(pool, token) {
    const sessionValue = crypto.createHmac('sha256', token).update('dashboard session').digest('hex');
    const assets = new Map(Object.entries(ASSETS).map(([route, [file, type]]) =>
        [route, { body: fs.readFileSync(path.isAbsolute(file) ? file : path.join(PAGE_DIR, file)), type }]));

    const allowed = (req) => {
        const bearer = bearerOf(req);
        if (bearer !== null) return sameSecret(bearer, token);
        const cookie = cookieOf(req);
        return cookie !== null && sameSecret(cookie, sessionValue);
    };

    const send = (res, status, type, body, extra = {}) => {
        res.writeHead(status, { ...HEADERS, 'Content-Type': type, ...extra });
        res.end(body);
    };

    const refuse = (res) => {
        send(res, 401, 'text/plain; charset=utf-8',
            'The dashboard needs its token: open /dashboard?token=TOKEN, or send "Authorization: Bearer TOKEN".\n');
        return true;
    };

    /// Answers a request under /dashboard and returns true; any other request is left to the caller.
    function handle(req, res) {
        const url = new URL(req.url, 'http://dashboard');
        if (url.pathname !== '/dashboard' && !url.pathname.startsWith('/dashboard/')) return false;
        if (req.method !== 'GET') {
            send(res, 405, 'text/plain', 'GET only\n', { Allow: 'GET' });
            return true;
        }
        const offered = url.searchParams.get('token');
        if (url.pathname === '/dashboard' && offered !== null) {
            if (!sameSecret(offered, token)) return refuse(res);
            const secure = req.socket.encrypted ? '; Secure' : '';
            send(res, 303, 'text/plain', '', {
                Location: '/dashboard',
                'Set-Cookie': `${COOKIE}=${sessionValue}; HttpOnly; SameSite=Strict; Path=/dashboard${secure}`,
            });
            return true;
        }
        if (!allowed(req)) return refuse(res);
        if (url.pathname === '/dashboard/data.json') {
            dashboardData(pool).then(
                (data) => send(res, 200, 'application/json', JSON.stringify(data)),
                (e) => {
                    console.error(`logserver: dashboard query failed: ${e.message}`);
                    send(res, 503, 'text/plain', 'the database did not answer\n');
                });
            return true;
        }
        const asset = assets.get(url.pathname);
        if (asset) send(res, 200, asset.type, asset.body);
        else send(res, 404, 'text/plain', 'not found\n');
        return true;
    }

    return { handle };
}

module.exports = { createDashboard };
