// What the dashboard shows, read from the record tables: each figure one query, every day in UTC.
'use strict';

const PASSED = "status IN ('pass', 'repass')";
const FAILED = "status IN ('fail', 'failafterpassed')";
const LOADING_BUCKET_MS = 500;
const LOADING_BUCKETS = 20; // 0 to 10 s, and one for everything slower

const QUERIES = {
    totals: `SELECT (SELECT count(DISTINCT device_id) FROM sessions)::int AS devices,
                    (SELECT count(*) FROM sessions)::int AS sessions,
                    (SELECT count(*) FROM level_results)::int AS levels,
                    (SELECT count(*) FROM ads)::int AS ads`,
    days: `SELECT to_char(date_trunc('day', received_at AT TIME ZONE 'UTC'), 'YYYY-MM-DD') AS day,
                  count(DISTINCT device_id)::int AS devices, count(*)::int AS sessions
           FROM sessions GROUP BY 1 ORDER BY 1 DESC LIMIT 31`,
    funnel: `SELECT level, count(DISTINCT device_id) FILTER (WHERE ${PASSED})::int AS passed,
                    count(*)::int AS attempts, count(*) FILTER (WHERE ${FAILED})::int AS failures,
                    (SELECT count(DISTINCT device_id) FROM level_results)::int AS players
             FROM level_results WHERE level IS NOT NULL GROUP BY level ORDER BY level LIMIT 200`,
    // An ad's outcome is the last update sent under its ad session.
    ads: `SELECT coalesce(a.ad_where, '') AS placement, coalesce(a.type, '') AS type, count(*)::int AS requests,
                 count(*) FILTER (WHERE o.status = 'Success')::int AS success,
                 count(*) FILTER (WHERE o.status = 'Fail')::int AS fail,
                 count(*) FILTER (WHERE o.status = 'Open')::int AS open,
                 count(*) FILTER (WHERE o.status IS NULL)::int AS pending
          FROM ads a LEFT JOIN LATERAL (SELECT status FROM ad_outcomes u WHERE u.ad_session = a.ad_session
                                        ORDER BY u.id DESC LIMIT 1) o ON true
          GROUP BY 1, 2 ORDER BY requests DESC LIMIT 50`,
    coins: `SELECT flow_type, coalesce(item_type, '') AS item_type, sum(amount)::float8 AS amount, count(*)::int AS records
            FROM resource_flows WHERE currency = 'money' AND flow_type IN ('source', 'sink')
            GROUP BY 1, 2 ORDER BY 1 DESC, 3 DESC LIMIT 50`,
    loadingBuckets: `SELECT least(time_load_game / ${LOADING_BUCKET_MS}, ${LOADING_BUCKETS})::int AS bucket, count(*)::int AS count
                     FROM loading_times WHERE time_load_game >= 0 GROUP BY 1 ORDER BY 1`,
    loadingPercentiles: `SELECT percentile_disc(ARRAY[0.5, 0.9, 0.99]) WITHIN GROUP (ORDER BY time_load_game) AS ms
                         FROM loading_times WHERE time_load_game >= 0`,
};

function share(part, whole) {
    return whole > 0 ? Math.round((1000 * part) / whole) / 10 : 0;
}

function loadingLabel(bucket) {
    const from = (bucket * LOADING_BUCKET_MS) / 1000;
    return bucket === LOADING_BUCKETS ? `≥ ${from} s` : `${from}–${from + LOADING_BUCKET_MS / 1000} s`;
}

/// Every figure of the page, as one JSON-ready object.
async function dashboardData(pool) {
    const entries = await Promise.all(Object.entries(QUERIES).map(async ([name, sql]) => [name, (await pool.query(sql)).rows]));
    const rows = Object.fromEntries(entries);
    const counts = new Map(rows.loadingBuckets.map((r) => [r.bucket, r.count]));
    const [p50, p90, p99] = (rows.loadingPercentiles[0].ms ?? []).map(Number);
    return {
        totals: rows.totals[0],
        days: rows.days.reverse(),
        funnel: rows.funnel.map((r) => ({
            level: r.level,
            players: r.players,
            passed: r.passed,
            passShare: share(r.passed, r.players),
            attempts: r.attempts,
            failures: r.failures,
            failureRate: share(r.failures, r.attempts),
        })),
        ads: rows.ads,
        coins: rows.coins.map((r) => ({ ...r, amount: r.flow_type === 'sink' ? -r.amount : r.amount })),
        loading: {
            buckets: Array.from({ length: LOADING_BUCKETS + 1 }, (_, b) => ({ label: loadingLabel(b), count: counts.get(b) ?? 0 })),
            p50: p50 ?? null,
            p90: p90 ?? null,
            p99: p99 ?? null,
        },
    };
}

module.exports = { dashboardData };
