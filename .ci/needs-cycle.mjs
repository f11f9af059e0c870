// Fails, in one line that names it, where the needs of .gitlab-ci.yml's
// jobs form a cycle, on which gitlab-ci-local would wait for ever; reads
// gitlab-ci-local's --list-json on standard input. A need names a job by
// its name without a matrix's values, and so every job of the matrix.
import { readFileSync } from "node:fs";

const jobs = JSON.parse(readFileSync(0, "utf8"));
const base = (name) => name.replace(/: \[.*\]$/, "");
const needs = new Map();
for (const job of jobs) {
    const list = needs.get(base(job.name)) ?? new Set();
    for (const need of job.needs ?? []) {
        list.add(need.job);
    }
    needs.set(base(job.name), list);
}

const onPath = new Set();
const settled = new Set();
const path = [];
function visit(name) {
    if (settled.has(name)) {
        return;
    }
    if (onPath.has(name)) {
        const cycle = path.slice(path.indexOf(name)).concat(name);
        console.error(`ci: the needs of .gitlab-ci.yml's jobs form a cycle: ${cycle.join(" needs ")}`);
        process.exit(1);
    }
    onPath.add(name);
    path.push(name);
    for (const need of needs.get(name) ?? []) {
        visit(need);
    }
    path.pop();
    onPath.delete(name);
    settled.add(name);
}
for (const name of needs.keys()) {
    visit(name);
}
