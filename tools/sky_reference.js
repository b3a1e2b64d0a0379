// Prints the reference values that tests/sky compare the tonight's-sky code
// against, computed with the independent Astronomy Engine (npm package
// astronomy-engine, MIT; the tests quote the version used).
//
//   mkdir -p /tmp/sky-ref && cd /tmp/sky-ref && npm install astronomy-engine
//   NODE_PATH=/tmp/sky-ref/node_modules node tools/sky_reference.js
//   ... node tools/sky_reference.js --sweep   (Tokyo, every 10 days 2024-2035:
//       utc, body, raDeg, decDeg; for measuring the worst error, not a test)
//
// Positions: topocentric, J2000 axes, light-time corrected, no aberration.
// Altitude: geometric (no refraction), azimuth from north through east.
// Rise and set: upper limb at -34' (Astronomy Engine's defaults).
// Times: UTC, to the second; '-' when the event is not on that local date.
'use strict';
const A = require('astronomy-engine');

const places = {
    tokyo: [35.6812, 139.7671],
    sapporo: [43.0642, 141.3469],
    naha: [26.2124, 127.6809],
};
// name, place, UTC moment, local date's midnight in UTC (all Japan: UTC+9)
const moments = [
    ['tokyo_2026_12_16', 'tokyo', '2026-12-16T12:00:00Z', '2026-12-15T15:00:00Z'],
    ['sapporo_2026_03_20', 'sapporo', '2026-03-20T10:00:00Z', '2026-03-19T15:00:00Z'],
    ['naha_2025_08_12', 'naha', '2025-08-12T15:30:00Z', '2025-08-11T15:00:00Z'],
    ['tokyo_2030_06_01', 'tokyo', '2030-06-01T00:00:00Z', '2030-05-31T15:00:00Z'],
];
const bodies = [
    ['Sun', A.Body.Sun], ['Moon', A.Body.Moon], ['Mercury', A.Body.Mercury], ['Venus', A.Body.Venus],
    ['Mars', A.Body.Mars], ['Jupiter', A.Body.Jupiter], ['Saturn', A.Body.Saturn],
    ['Uranus', A.Body.Uranus], ['Neptune', A.Body.Neptune],
];

function iso(time) {
    return time ? time.date.toISOString().replace(/\.\d+Z$/, 'Z') : '-';
}

function within(time, start) {
    return time && time.ut >= start.ut && time.ut < start.ut + 1 ? time : null;
}

function events(body, observer, start) {
    const rise = within(A.SearchRiseSet(body, observer, +1, start, 1), start);
    const set = within(A.SearchRiseSet(body, observer, -1, start, 1), start);
    const transit = within(A.SearchHourAngle(body, observer, 0, start).time, start);
    return [iso(rise), iso(transit), iso(set)];
}

const f = (x, n) => x.toFixed(n);

if (process.argv.includes('--sweep')) {
    const observer = new A.Observer(places.tokyo[0], places.tokyo[1], 0);
    for (let ms = Date.UTC(2024, 0, 1, 12); ms < Date.UTC(2036, 0, 1); ms += 10 * 86400000 + 3600000) {
        const time = A.MakeTime(new Date(ms));
        for (const [bodyName, body] of bodies) {
            const j2000 = A.Equator(body, time, observer, false, false);
            console.log(`${iso(time)}\t${bodyName}\t${f(j2000.ra * 15, 6)}\t${f(j2000.dec, 6)}`);
        }
    }
    process.exit(0);
}

console.log('// bodies: case, body, raDeg, decDeg, altDeg, azDeg, magnitude, rise, transit, set (UTC)');
for (const [name, placeKey, when, midnight] of moments) {
    const [lat, lon] = places[placeKey];
    const observer = new A.Observer(lat, lon, 0);
    const time = A.MakeTime(new Date(when));
    const start = A.MakeTime(new Date(midnight));
    for (const [bodyName, body] of bodies) {
        const j2000 = A.Equator(body, time, observer, false, false);
        const ofDate = A.Equator(body, time, observer, true, true);
        const hor = A.Horizon(time, observer, ofDate.ra, ofDate.dec, null);
        const mag = A.Illumination(body, time).mag;
        const [rise, transit, set] = events(body, observer, start);
        console.log(`{"${name}", SolarSystemBody::${bodyName}, ${f(j2000.ra * 15, 5)}, ${f(j2000.dec, 5)}, ` +
                    `${f(hor.altitude, 4)}, ${f(hor.azimuth, 4)}, ${f(mag, 2)}, "${rise}", "${transit}", "${set}"},`);
    }
}

console.log('// moon: case, lit fraction (geocentric), age in days since the previous new moon');
for (const [name, , when] of moments) {
    const time = A.MakeTime(new Date(when));
    const lit = A.Illumination(A.Body.Moon, time).phase_fraction;
    const newMoon = A.SearchMoonPhase(0, time, -35);
    console.log(`{"${name}", ${f(lit, 4)}, ${f(time.ut - newMoon.ut, 4)}},`);
}

console.log('// fixed directions: case, raDeg, decDeg, altDeg, azDeg, rise, transit, set (UTC)');
const stars = [
    ['sirius_tokyo', 'tokyo', 101.2872, -16.7161],
    ['kochab_sapporo', 'sapporo', 222.6764, 74.1555],
    ['achernar_naha', 'naha', 24.4285, -57.2368],
    ['canopus_sapporo', 'sapporo', 95.9880, -52.6957],
    ['orion_label_tokyo', 'tokyo', 80.0, 3.0],
];
for (const [name, placeKey, raDeg, decDeg] of stars) {
    const [lat, lon] = places[placeKey];
    const observer = new A.Observer(lat, lon, 0);
    const time = A.MakeTime(new Date('2026-12-16T12:00:00Z'));
    const start = A.MakeTime(new Date('2026-12-15T15:00:00Z'));
    A.DefineStar(A.Body.Star1, raDeg / 15, decDeg, 1000);
    const ofDate = A.Equator(A.Body.Star1, time, observer, true, true);
    const hor = A.Horizon(time, observer, ofDate.ra, ofDate.dec, null);
    const [rise, transit, set] = events(A.Body.Star1, observer, start);
    console.log(`{"${name}", ${raDeg}, ${decDeg}, ${f(hor.altitude, 4)}, ${f(hor.azimuth, 4)}, ` +
                `"${rise}", "${transit}", "${set}"},`);
}

const seasons = A.Seasons(2026);
console.log(`// 2026 December solstice (Astronomy Engine): ${iso(seasons.dec_solstice)}`);
