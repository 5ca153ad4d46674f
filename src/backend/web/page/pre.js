// Runs before the game's main. Saved work lives in IndexedDB: the data directory is loaded
// from it before the game starts and copied back after every save (Module.persistData).
Module['preRun'] = (Module['preRun'] || []).concat([function () {
  var root = '/saved';
  ENV['QUERNHOLLOW_DATA_DIR'] = root + '/Quernhollow';
  FS.mkdir(root);
  FS.mount(IDBFS, {}, root);
  addRunDependency('saved-work');
  FS.syncfs(true, function (err) {
    if (err) console.error('Quernhollow: saved work could not be loaded (' + err + '); starting without it');
    removeRunDependency('saved-work');
  });
}]);

(function () {
  var busy = false, again = false;
  Module['persistData'] = function () {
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
