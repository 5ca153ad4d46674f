// Under node the program's environment starts empty: give it the variables the game reads.
Module['preRun'] = (Module['preRun'] || []).concat([function () {
  if (typeof ENV === 'undefined') return;  // a program that reads no variable has none
  ['QUERNHOLLOW_DATA_DIR', 'XDG_DATA_HOME', 'HOME', 'SDL_AUDIODRIVER'].forEach(function (name) {
    if (process.env[name] !== undefined) ENV[name] = process.env[name];
  });
}]);
