// Reads a PNG and prints the average colour of small squares of it, for the window tests'
// checks of a screenshot: png_probe FILE X Y [X Y]...  (fractions of the picture from its
// bottom-left corner) prints one "R G B" line per point.
#include <stb_image.h>

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
  if (argc < 4 || argc % 2 != 0) {
    std::fprintf(stderr, "usage: png_probe FILE X Y [X Y]...\n");
    return 2;
  }
  int w = 0, h = 0, n = 0;
  unsigned char* px = stbi_load(argv[1], &w, &h, &n, 3);
  if (!px) {
    std::fprintf(stderr, "png_probe: cannot read %s\n", argv[1]);
    return 1;
  }
  for (int a = 2; a + 1 < argc; a += 2) {
    const int cx = static_cast<int>(std::atof(argv[a]) * w), cy = h - 1 - static_cast<int>(std::atof(argv[a + 1]) * h);
    long sum[3] = {0, 0, 0}, count = 0;
    for (int y = cy - 3; y <= cy + 3; ++y)
      for (int x = cx - 3; x <= cx + 3; ++x) {
        if (x < 0 || y < 0 || x >= w || y >= h) continue;
        for (int c = 0; c < 3; ++c) sum[c] += px[(y * w + x) * 3 + c];
        ++count;
      }
    if (!count) count = 1;
    std::printf("%ld %ld %ld\n", sum[0] / count, sum[1] / count, sum[2] / count);
  }
  stbi_image_free(px);
  return 0;
}
