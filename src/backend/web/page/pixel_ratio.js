// SDL sizes the canvas by the device's pixel ratio. The game caps that ratio
// (Module.maxPixelRatio, set once the renderer knows what the GL can afford): a 3x phone
// screen on a software GL would otherwise shade nine pixels for every one the layout needs.
mergeInto(LibraryManager.library, {
  emscripten_get_device_pixel_ratio__sig: 'd',
  emscripten_get_device_pixel_ratio: function () {
    var ratio = (typeof devicePixelRatio == 'number' && devicePixelRatio) || 1;
    var cap = Module['maxPixelRatio'];
    return cap > 0 ? Math.min(ratio, cap) : ratio;
  },
  // SDL reads the ratio again on every resize of the window.
  quernhollow_cap_pixel_ratio__sig: 'vd',
  quernhollow_cap_pixel_ratio: function (cap) {
    Module['maxPixelRatio'] = cap;
    window.dispatchEvent(new Event('resize'));
  },
});
