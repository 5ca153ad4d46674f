// The page's saved-work glue (pre.js) run under node against a stand-in of the runtime it
// talks to: the load from IndexedDB at the start, and the copy back after each save, which
// makes IndexedDB hold what the data directory holds. A copy back after a failed load would
// wipe the stored work, so it must never happen; saves that come while a copy runs make one
// more copy when it ends, never two at once.
// Usage: node saved_work.mjs PRE_JS   (exit status 0 when all held)
import fs from 'node:fs';
import vm from 'node:vm';

const source = fs.readFileSync(process.argv[2], 'utf8');
let failed = 0;
const check = (what, ok) => {
  if (!ok) {
    failed++;
    console.error('FAIL: ' + what);
  }
};

// Starts the page with a load that ends in `loadError` (null: it worked); returns the stand-in.
function start(loadError) {
  const rt = { syncs: [], pending: [], errors: [], persisted: 0, dependencies: 0 };
  const ctx = {
    Module: { onDataPersisted: () => rt.persisted++ },
    ENV: {},
    IDBFS: {},
    FS: {
      mkdir() {},
      mount() {},
      syncfs(populate, done) {
        rt.syncs.push(populate ? 'load' : 'store');
        if (populate) done(loadError);
        else rt.pending.push(done);
      },
    },
    addRunDependency: () => rt.dependencies++,
    removeRunDependency: () => rt.dependencies--,
    console: { error: (t) => rt.errors.push(t), log() {} },
    URLSearchParams,
  };
  vm.runInNewContext(source, ctx);
  for (const f of ctx.Module.preRun) f();
  rt.persist = () => ctx.Module.persistData();
  rt.finishStore = (err = null) => rt.pending.shift()(err);
  return rt;
}

{
  const rt = start('the database is broken');
  check('the game starts after a failed load', rt.dependencies === 0);
  rt.persist();
  rt.persist();
  check('nothing is copied back after a failed load: ' + rt.syncs, rt.syncs.join() === 'load');
  check('the refusal is reported', rt.errors.some((e) => /not stored/.test(e)));
}
{
  const rt = start(null);
  check('the game starts after the load', rt.dependencies === 0);
  rt.persist();
  check('a save is copied back', rt.syncs.join() === 'load,store');
  rt.persist();
  rt.persist();
  check('no second copy while one runs', rt.syncs.join() === 'load,store');
  rt.finishStore();
  check('saves made meanwhile get one more copy', rt.syncs.join() === 'load,store,store');
  rt.finishStore();
  check('then nothing is left to copy', rt.syncs.join() === 'load,store,store' && rt.pending.length === 0);
  check('each finished copy is reported', rt.persisted === 2);
  rt.persist();
  rt.finishStore('quota');
  check('a failed copy is reported, not as stored', rt.persisted === 2 && rt.errors.length === 1);
  rt.persist();
  check('and the next save copies again', rt.syncs.length === 5);
}
if (failed) process.exit(1);
console.log('saved-work glue: all held');
