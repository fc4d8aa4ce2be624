// Draws the dashboard's charts from /dashboard/data.json. When every chart is drawn, the body carries
// data-ready="true" (the browser test waits for it).
'use strict';

const COLORS = { blue: '#2563eb', green: '#16a34a', red: '#dc2626', amber: '#d97706', grey: '#9ca3af', violet: '#7c3aed' };

function chart(id, config) {
    return new Chart(document.getElementById(id), {
        ...config,
        options: { responsive: true, maintainAspectRatio: false, animation: false, ...config.options },
    });
}

function percentAxis(position) {
    return { position, min: 0, max: 100, ticks: { callback: (v) => `${v} %` } };
}

function drawDays(days) {
    chart('days', {
        type: 'bar',
        data: {
            labels: days.map((d) => d.day),
            datasets: [
                { label: 'devices', data: days.map((d) => d.devices), backgroundColor: COLORS.blue },
                { label: 'sessions', data: days.map((d) => d.sessions), backgroundColor: COLORS.violet },
            ],
        },
    });
}

function drawFunnel(funnel) {
    chart('funnel', {
        type: 'bar',
        data: {
            labels: funnel.map((f) => `level ${f.level}`),
            datasets: [
                { label: 'players who passed (%)', data: funnel.map((f) => f.passShare), backgroundColor: COLORS.green, yAxisID: 'y' },
                { label: 'failure rate (%)', data: funnel.map((f) => f.failureRate), type: 'line', borderColor: COLORS.red,
                    backgroundColor: COLORS.red, yAxisID: 'y' },
            ],
        },
        options: { scales: { y: percentAxis('left') } },
    });
}

function drawAds(ads) {
    const outcomes = [['success', COLORS.green], ['fail', COLORS.red], ['open', COLORS.amber], ['pending', COLORS.grey]];
    chart('ads', {
        type: 'bar',
        data: {
            // Two lines each: placements are long.
            labels: ads.map((a) => [a.placement || '(none)', a.type]),
            datasets: outcomes.map(([key, color]) => ({ label: key, data: ads.map((a) => a[key]), backgroundColor: color })),
        },
        options: { indexAxis: 'y', scales: { x: { stacked: true }, y: { stacked: true } } },
    });
}

function drawCoins(coins) {
    chart('coins', {
        type: 'bar',
        data: {
            labels: coins.map((c) => `${c.flow_type}: ${c.item_type}`),
            datasets: [{
                label: 'coins',
                data: coins.map((c) => c.amount),
                backgroundColor: coins.map((c) => (c.amount < 0 ? COLORS.red : COLORS.green)),
            }],
        },
        options: { indexAxis: 'y', plugins: { legend: { display: false } } },
    });
}

function drawLoading(loading) {
    const seconds = (ms) => (ms === null ? '–' : `${(ms / 1000).toFixed(2)} s`);
    document.getElementById('loading-caption').textContent =
        `Loading times: median ${seconds(loading.p50)}, 90th percentile ${seconds(loading.p90)}, 99th ${seconds(loading.p99)}`;
    chart('loading', {
        type: 'bar',
        data: {
            labels: loading.buckets.map((b) => b.label),
            datasets: [{ label: 'loads', data: loading.buckets.map((b) => b.count), backgroundColor: COLORS.blue }],
        },
        options: { plugins: { legend: { display: false } } },
    });
}

async function main() {
    const response = await fetch('/dashboard/data.json', { credentials: 'same-origin' });
    if (!response.ok) {
        document.getElementById('updated').textContent = `no data: ${response.status}`;
        return;
    }
    const data = await response.json();
    for (const [key, value] of Object.entries(data.totals))
        document.getElementById(`total-${key}`).textContent = value.toLocaleString('en');
    drawDays(data.days);
    drawFunnel(data.funnel);
    drawAds(data.ads);
    drawCoins(data.coins);
    drawLoading(data.loading);
    document.getElementById('updated').textContent = `as of ${new Date().toISOString().slice(0, 19).replace('T', ' ')} UTC`;
    document.body.dataset.ready = 'true';
}

main();
