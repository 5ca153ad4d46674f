// Runs before the game's main. Saved work lives in IndexedDB: the data directory is loaded
// from it before the game starts and copied back after every save (Module.persistData).
// Copying back makes IndexedDB hold what the data directory holds, so after a load that
// failed nothing is copied back: it would wipe the work the load could not bring in.
//
// The page's address carries what a native run takes from its command line and environment,
// for measuring on a phone: ?fps prints the game's --fps lines to the console, ?scene=NAME
// starts in that scene; ?msaa=N, ?scale=S and ?ratio=R override the renderer's choice of
// multisampling, scene scale and canvas pixel ratio.
var pageParams = new URLSearchParams(typeof location == 'object' ? location.search : '');
if (pageParams.has('fps')) Module['arguments'] = (Module['arguments'] || []).concat(['--fps']);
if (pageParams.get('scene')) Module['arguments'] = (Module['arguments'] || []).concat(['--scene', pageParams.get('scene')]);

var savedWorkLoaded = false;
Module['preRun'] = (Module['preRun'] || []).concat([function () {
  var root = '/saved';
  ENV['QUERNHOLLOW_DATA_DIR'] = root + '/Quernhollow';
  [['msaa', 'QUERNHOLLOW_MSAA'], ['scale', 'QUERNHOLLOW_RENDER_SCALE'], ['ratio', 'QUERNHOLLOW_PIXEL_RATIO']]
    .forEach(function (p) {
      if (pageParams.has(p[0])) ENV[p[1]] = pageParams.get(p[0]);
    });
  FS.mkdir(root);
  FS.mount(IDBFS, {}, root);
  addRunDependency('saved-work');
  FS.syncfs(true, function (err) {
    if (err) {
      console.error('Quernhollow: saved work could not be loaded (' + err + '); starting without it, and ' +
                    'nothing saved now is stored, so that what is stored stays as it was');
    } else {
      savedWorkLoaded = true;
    }
    removeRunDependency('saved-work');
  });
}]);

(function () {
  var busy = false, again = false;
  Module['persistData'] = function () {
    if (!savedWorkLoaded) {
      console.error('Quernhollow: saved work not stored: the stored work could not be loaded at the start');
      return;
    }
    if (busy) {
      again = true;
      return;
    }
    busy = true;
    FS.syncfs(false, function (err) {
      busy = false;
      if (err) console.error('Quernhollow: saved work could not be stored (' + err + ')');
      else if (Module['onDataPersisted']) Module['onDataPersisted']();
      if (again) {
        again = false;
        Module['persistData']();
      }
    });
  };
})();
