# Writes build-id.js: a hash over the site's files, naming the service worker's cache.
file(GLOB files ${SITE}/*.wasm ${SITE}/*.data ${SITE}/quernhollow.js ${SITE}/index.html ${SITE}/page.js
     ${SITE}/sw.js ${SITE}/manifest.webmanifest ${SITE}/icon-*.png)
list(SORT files)
set(all "")
foreach(f ${files})
  file(SHA256 ${f} h)
  string(APPEND all "${h}")
endforeach()
string(SHA256 id "${all}")
string(SUBSTRING ${id} 0 16 id)
file(WRITE ${SITE}/build-id.js "self.QH_BUILD_ID = '${id}';\n")
