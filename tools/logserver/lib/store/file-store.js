// The JSON-lines file: one record a line, written synchronously, so a reader never sees half a line and a
// killed server has lost nothing it received.
'use strict';

const fs = require('fs');

class FileStore {
    constructor(path) {
        this.path = path;
    }

    /// Throws when the line could not be written.
    append(entry) {
        fs.appendFileSync(this.path, JSON.stringify(entry) + '\n');
    }

    store(entry) {
        try {
            this.append(entry);
            return Promise.resolve();
        } catch (e) {
            return Promise.reject(e);
        }
    }

    async flush() {}
}

/// Without --out the records are only echoed.
class NoStore {
    store() {
        return Promise.resolve();
    }

    async flush() {}
}

module.exports = { FileStore, NoStore };
