// Runs AMF3 jobs through an independent implementation, for the codec's peer test.
// Reads {"aliases": {"request", "answer"}, "jobs": [...]} as JSON on stdin and writes one result per
// job as a JSON array on stdout. A job is one of
//   {"op": "decode", "hex"}         -> {"value": description}
//   {"op": "encode", "value"}       -> {"hex"}
//   {"op": "decodeRequest", "hex"}  -> {"value": {"headers", "service", "operation", "parameters"}}
//   {"op": "encodeRequest", "value": {"service", "operation", "parameters"}} -> {"hex"}
//   {"op": "encodeAnswer", "value"} -> {"hex"}: an answer envelope without headers holding the value
// and a failed job gives {"error": text}. Values are described with their types:
//   {"t": "undefined" | "null"}, {"t": "bool" | "number" | "string", "v"} (a number may be "NaN"),
//   {"t": "date", "v": ms}, {"t": "bytes", "v": hex}, {"t": "array", "v": [...]},
//   {"t": "object", "v": {name: description}}, {"t": "vint" | "vuint" | "vdouble", "v": [numbers]}.
'use strict';

const { AMF3, Stream } = require('amf3-ts');

function toJs(d) {
    switch (d.t) {
    case 'undefined': return undefined;
    case 'null': return null;
    case 'bool': return d.v;
    case 'number': return d.v === 'NaN' ? NaN : d.v;
    case 'string': return d.v;
    case 'date': return new Date(d.v);
    case 'bytes': return new Stream(Array.from(Buffer.from(d.v, 'hex')));
    case 'array': return d.v.map(toJs);
    case 'object': {
        const o = {};
        for (const [k, v] of Object.entries(d.v))
            o[k] = toJs(v);
        return o;
    }
    case 'vint': return Int32Array.from(d.v);
    case 'vuint': return Uint32Array.from(d.v);
    case 'vdouble': return Float64Array.from(d.v);
    default: throw new Error(`no such type: ${d.t}`);
    }
}

function describe(v) {
    if (v === undefined) return { t: 'undefined' };
    if (v === null) return { t: 'null' };
    if (typeof v === 'boolean') return { t: 'bool', v };
    if (typeof v === 'number') return { t: 'number', v: Number.isNaN(v) ? 'NaN' : v };
    if (typeof v === 'string') return { t: 'string', v };
    if (v instanceof Date) return { t: 'date', v: v.getTime() };
    if (v instanceof Stream) return { t: 'bytes', v: Buffer.from(v.data).toString('hex') };
    if (v instanceof Int32Array) return { t: 'vint', v: Array.from(v) };
    if (v instanceof Uint32Array) return { t: 'vuint', v: Array.from(v) };
    if (v instanceof Float64Array) return { t: 'vdouble', v: Array.from(v) };
    if (Array.isArray(v)) return { t: 'array', v: Array.from(v, describe) };
    if (typeof v === 'object') {
        const o = {};
        for (const k of Object.keys(v))
            o[k] = describe(v[k]);
        return { t: 'object', v: o };
    }
    throw new Error(`cannot describe ${typeof v}`);
}

class RequestEnvelope {
    readExternal(input) {
        const headerCount = input.readInt();
        this.headers = [];
        for (let i = 0; i < headerCount; ++i)
            this.headers.push({ name: input.readUTF(), value: describe(input.readObject()) });
        this.service = input.readUTF();
        this.operation = input.readUTF();
        const count = input.readInt();
        this.parameters = [];
        for (let i = 0; i < count; ++i)
            this.parameters.push(describe(input.readObject()));
    }
    writeExternal(output) {
        output.writeInt(0);
        output.writeUTF(this.service);
        output.writeUTF(this.operation);
        output.writeInt(this.parameters.length);
        for (const p of this.parameters)
            output.writeObject(p);
    }
}

class AnswerEnvelope {
    constructor(result) {
        this.result = result;
    }
    readExternal() {
        throw new Error('an answer is only written here');
    }
    writeExternal(output) {
        output.writeInt(0);
        output.writeObject(this.result);
    }
}

function run(job) {
    switch (job.op) {
    case 'decode':
        return { value: describe(AMF3.parse(Array.from(Buffer.from(job.hex, 'hex')))) };
    case 'encode':
        return { hex: Buffer.from(AMF3.stringify(toJs(job.value))).toString('hex') };
    case 'decodeRequest': {
        const r = AMF3.parse(Array.from(Buffer.from(job.hex, 'hex')));
        if (!(r instanceof RequestEnvelope))
            throw new Error('not a request envelope');
        return { value: { headers: r.headers, service: r.service, operation: r.operation, parameters: r.parameters } };
    }
    case 'encodeRequest': {
        const r = new RequestEnvelope();
        r.service = job.value.service;
        r.operation = job.value.operation;
        r.parameters = job.value.parameters.map(toJs);
        return { hex: Buffer.from(AMF3.stringify(r)).toString('hex') };
    }
    case 'encodeAnswer':
        return { hex: Buffer.from(AMF3.stringify(new AnswerEnvelope(toJs(job.value)))).toString('hex') };
    default:
        throw new Error(`no such job: ${job.op}`);
    }
}

let input = '';
process.stdin.setEncoding('utf8');
process.stdin.on('data', chunk => { input += chunk; });
process.stdin.on('end', () => {
    const request = JSON.parse(input);
    AMF3.registerClassAlias(request.aliases.request, RequestEnvelope);
    AMF3.registerClassAlias(request.aliases.answer, AnswerEnvelope);
    const results = request.jobs.map(job => {
        try {
            return run(job);
        } catch (e) {
            return { error: String(e && e.message || e) };
        }
    });
    process.stdout.write(JSON.stringify(results));
});
