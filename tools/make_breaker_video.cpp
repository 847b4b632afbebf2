// Draws the game's start video and encodes it as Ogg Theora: the title card, a small airplane swooping across hex
// tiles on a dashed route. Every frame is drawn here from shapes in code (twice the size, then averaged down for
// smooth edges) and the title is set in the game's own font, so the clip is ours and the output is the same on
// every run.
//
// From the source folder (the title's font is read from content/fonts):
//   cmake --build build --target make_breaker_video && build/make_breaker_video content/video/breaker.ogv
//   build/make_breaker_video --still SECONDS FILE.ppm    one frame as a picture, to look at while changing the card
#include <ft2build.h>
#include FT_FREETYPE_H
#include <ogg/ogg.h>
#include <theora/theoraenc.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Sizes are in picture pixels. Both are even because the 4:2:0 chroma planes take one sample for
// each 2 × 2 block.
constexpr int width = 640, height = 360;  // the picture
constexpr int framesPerSecond = 24;
// The last frame is at 59 / 24 = 2.46 s, after the flight ends at 2.3 s, so frames 56 to 59 show
// the same finished card.
constexpr int frameCount = 60;  // 2.5 s
// Drawing pixels per picture pixel each way: the canvas is 1280 × 720 before averaging. The title
// must be rendered at this scale too, because its mask is stamped without resizing.
constexpr int supersample = 2;
constexpr double pi = 3.14159265358979323846;

struct Rgb {
  double r, g, b;
};
struct Point {
  double x, y;
};

// Does not clamp t, so callers keep it within 0 to 1.
Rgb mix(Rgb a, Rgb b, double t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }
Rgb shade(Rgb c, double f) { return {c.r * f, c.g * f, c.b * f}; }

// An RGB picture at the drawing size, with the few shapes the card needs, all alpha-blended.
class Canvas {
 public:
  Canvas(int w, int h) : w_(w), h_(h), pixels_(static_cast<size_t>(w) * h, Rgb{0, 0, 0}) {}
  int width() const { return w_; }
  int height() const { return h_; }
  // No bounds check here; drawing that may leave the picture goes through blend, which clips.
  Rgb& at(int x, int y) { return pixels_[static_cast<size_t>(y) * w_ + x]; }
  const Rgb& at(int x, int y) const { return pixels_[static_cast<size_t>(y) * w_ + x]; }

  // Pixels outside the canvas are dropped, so shapes may hang over the edges. Opacity above 1
  // counts as fully opaque.
  void blend(int x, int y, Rgb c, double alpha) {
    if (x < 0 || y < 0 || x >= w_ || y >= h_ || alpha <= 0) return;
    Rgb& p = at(x, y);
    p = mix(p, c, std::min(alpha, 1.0));
  }

  // Fills a polygon (even-odd rule, pixel centres), points in drawing pixels with y down.
  void fillPolygon(const std::vector<Point>& points, Rgb c, double alpha = 1) {
    // With no points these limits stay crossed over, the row range comes out empty and nothing is
    // drawn.
    double minY = 1e9, maxY = -1e9;
    for (const Point& p : points) minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
    int y0 = std::max(0, static_cast<int>(std::floor(minY))), y1 = std::min(h_ - 1, static_cast<int>(std::ceil(maxY)));
    std::vector<double> crossings;
    for (int y = y0; y <= y1; ++y) {
      double sy = y + 0.5;
      crossings.clear();
      for (size_t i = 0; i < points.size(); ++i) {
        Point a = points[i], b = points[(i + 1) % points.size()];
        // The test is half-open: a vertex lying exactly on the scan line counts as above it, so an
        // outline passing through that vertex is counted once, not twice. It also skips horizontal
        // edges, which keeps the division from being by zero, and gives an even number of
        // crossings for the pairing below.
        if ((a.y <= sy) != (b.y <= sy)) crossings.push_back(a.x + (sy - a.y) / (b.y - a.y) * (b.x - a.x));
      }
      std::sort(crossings.begin(), crossings.end());
      for (size_t i = 0; i + 1 < crossings.size(); i += 2) {
        // A pixel is filled when its centre is at or right of the left crossing and strictly left
        // of the right one. Crossings 2.3 and 5.5 give x0 = ceil(1.8) = 2 and x1 = ceil(5.0) - 1 =
        // 4. A neighbour starting at 5.5 begins at pixel 5, so shapes sharing an edge neither
        // leave a gap nor blend a pixel twice.
        int x0 = std::max(0, static_cast<int>(std::ceil(crossings[i] - 0.5)));
        int x1 = std::min(w_ - 1, static_cast<int>(std::ceil(crossings[i + 1] - 0.5)) - 1);
        for (int x = x0; x <= x1; ++x) blend(x, y, c, alpha);
      }
    }
  }

  void fillEllipse(Point centre, double rx, double ry, Rgb c, double alpha = 1) {
    // The ellipse is approximated by 48 corners, one every 7.5 degrees, and filled as a polygon.
    std::vector<Point> points;
    for (int i = 0; i < 48; ++i) {
      double a = 2 * pi * i / 48;
      points.push_back({centre.x + rx * std::cos(a), centre.y + ry * std::sin(a)});
    }
    fillPolygon(points, c, alpha);
  }

  // Averages factor × factor blocks into one pixel.
  Canvas downsampled(int factor) const {
    // Integer division drops any leftover columns and rows, so the size should be a multiple of
    // the factor.
    Canvas out(w_ / factor, h_ / factor);
    for (int y = 0; y < out.h_; ++y)
      for (int x = 0; x < out.w_; ++x) {
        Rgb sum{0, 0, 0};
        for (int dy = 0; dy < factor; ++dy)
          for (int dx = 0; dx < factor; ++dx) {
            const Rgb& p = at(x * factor + dx, y * factor + dy);
            sum = {sum.r + p.r, sum.g + p.g, sum.b + p.b};
          }
        out.at(x, y) = shade(sum, 1.0 / (factor * factor));
      }
    return out;
  }

 private:
  int w_, h_;
  std::vector<Rgb> pixels_;
};

// The title, rendered once into a coverage mask and stamped onto each frame with the frame's opacity.
struct TitleMask {
  int width = 0, height = 0;
  std::vector<double> coverage;

  // Works in two passes over the text: the first adds up the advances to size the mask, the second
  // draws each glyph at the running pen position. Text is taken byte by byte, one character code
  // per byte. Without the font there is no card, so failure ends the program.
  static TitleMask render(const std::string& fontFile, const std::string& text, int pixelSize) {
    FT_Library library;
    FT_Face face;
    if (FT_Init_FreeType(&library) || FT_New_Face(library, fontFile.c_str(), 0, &face)) {
      std::fprintf(stderr, "error: cannot open the font %s\n", fontFile.c_str());
      std::exit(1);
    }
    FT_Set_Pixel_Sizes(face, 0, pixelSize);
    // FreeType gives these metrics in 1/64 pixel, hence the shift by 6. The descender is negative
    // below the baseline, so it is negated before it is added to the height.
    int ascender = static_cast<int>(face->size->metrics.ascender >> 6);
    int descender = static_cast<int>(-face->size->metrics.descender >> 6);
    int penWidth = 0;
    for (char ch : text) {
      FT_Load_Char(face, static_cast<unsigned char>(ch), FT_LOAD_DEFAULT);
      penWidth += static_cast<int>(face->glyph->advance.x >> 6);
    }
    TitleMask mask;
    mask.width = penWidth;
    mask.height = ascender + descender;
    mask.coverage.assign(static_cast<size_t>(mask.width) * mask.height, 0);
    int pen = 0;
    for (char ch : text) {
      FT_Load_Char(face, static_cast<unsigned char>(ch), FT_LOAD_RENDER);
      const FT_Bitmap& bitmap = face->glyph->bitmap;
      for (unsigned row = 0; row < bitmap.rows; ++row)
        for (unsigned col = 0; col < bitmap.width; ++col) {
          int x = pen + face->glyph->bitmap_left + static_cast<int>(col);
          // The baseline lies at row `ascender`, and bitmap_top counts upward from it to the
          // glyph's top row. With an ascender of 156 and a bitmap_top of 120, the glyph starts at
          // mask row 36.
          int y = ascender - face->glyph->bitmap_top + static_cast<int>(row);
          // Glyph bitmaps can reach beyond their advance box, for example with a negative left
          // bearing, so the overhang is cut off here.
          if (x < 0 || y < 0 || x >= mask.width || y >= mask.height) continue;
          // Rows are stepped by pitch, the bytes per row, which need not equal the bitmap width.
          double v = bitmap.buffer[row * bitmap.pitch + col] / 255.0;
          double& c = mask.coverage[static_cast<size_t>(y) * mask.width + x];
          // Keeping the larger value lets neighbouring glyphs overlap without erasing each other
          // or pushing coverage above 1.
          c = std::max(c, v);
        }
      pen += static_cast<int>(face->glyph->advance.x >> 6);
    }
    FT_Done_Face(face);
    FT_Done_FreeType(library);
    return mask;
  }

  void stamp(Canvas& canvas, int left, int top, Rgb color, double alpha) const {
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x)
        canvas.blend(left + x, top + y, color, alpha * coverage[static_cast<size_t>(y) * width + x]);
  }
};

// Eases from 0 at e0 to 1 at e1 with zero slope at both ends; e0 and e1 must differ. A quarter of
// the way gives 0.0625 × 2.5 = 0.156, halfway gives 0.5.
double smoothstep(double e0, double e1, double x) {
  double t = std::clamp((x - e0) / (e1 - e0), 0.0, 1.0);
  return t * t * (3 - 2 * t);
}

// The four weights sum to 1, so t = 0 gives p[0] and t = 1 gives p[3]. Equal steps in t are not
// equal distances along the curve.
Point bezier(const Point (&p)[4], double t) {
  double u = 1 - t;
  double a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, d = t * t * t;
  return {a * p[0].x + b * p[1].x + c * p[2].x + d * p[3].x, a * p[0].y + b * p[1].y + c * p[2].y + d * p[3].y};
}

// The card at `seconds`, drawn at `scale` × the picture size.
class Card {
 public:
  // Only a reference to the title is kept, so the mask must outlive the card.
  Card(double scale, const TitleMask& title) : s_(scale), title_(title) {}

  // Paints back to front, each layer covering the one before. The result depends only on the time
  // passed in, so frames can be drawn in any order.
  Canvas draw(double seconds) const {
    Canvas c(static_cast<int>(width * s_), static_cast<int>(height * s_));
    drawSky(c);
    drawTiles(c);
    double t = std::clamp(seconds / 2.3, 0.0, 1.0);
    drawRoute(c, t);
    double fade = smoothstep(0.25, 0.9, seconds);
    // The mask is already in drawing pixels, so it is centred directly, while the offset of 52
    // picture pixels has to be scaled.
    int left = (c.width() - title_.width) / 2, top = static_cast<int>(52 * s_);
    // The title's drop shadow goes down first, and it fades in together with the white letters.
    title_.stamp(c, left + static_cast<int>(3 * s_), top + static_cast<int>(4 * s_), Rgb{0.08, 0.18, 0.32},
                       0.45 * fade);
    title_.stamp(c, left, top, Rgb{1, 1, 1}, fade);
    drawAirplane(c, t);
    return c;
  }

 private:
  // The ground track of the flight, in picture pixels: in from the left, down over the tiles, up and out right.
  static constexpr Point track[4] = {{-60, 250}, {170, 390}, {420, 140}, {720, 215}};
  // Height of the airplane above its track (picture pixels of shadow offset) at t.
  static double altitude(double t) { return 26 - 16 * std::sin(pi * t); }

  // Layout is worked out in picture pixels and converted here, so the card looks the same at any
  // scale.
  Point px(Point p) const { return {p.x * s_, p.y * s_}; }

  void drawSky(Canvas& c) const {
    Rgb top{0.36, 0.62, 0.90}, horizon{0.78, 0.90, 0.98};
    for (int y = 0; y < c.height(); ++y) {
      // The blend reaches the horizon colour at 55% of the height, picture row 198, and stays
      // there below it.
      Rgb row = mix(top, horizon, std::min(1.0, y / (0.55 * c.height())));
      for (int x = 0; x < c.width(); ++x) c.at(x, y) = row;
    }
  }

  // Pointy-top hex prisms on the ground, seen from the front and above: far rows first.
  void drawTiles(Canvas& c) const {
    const double radius = 34, squash = 0.52, thickness = 9, horizonY = 188;
    // Spacing for pointy-top hexagons: columns are √3 × radius = 58.9 apart and rows 1.5 × radius
    // = 51, which squash turns into about 26.5 on screen.
    const double dx = std::sqrt(3.0) * radius, dz = 1.5 * radius;
    const Rgb grass{0.47, 0.72, 0.33}, meadow{0.56, 0.78, 0.36}, sand{0.90, 0.82, 0.56}, water{0.30, 0.60, 0.85};
    for (int row = 0; row < 9; ++row) {
      double z = row * dz;
      for (int col = -1; col < 13; ++col) {
        // Odd rows shift by half a column so the hexagons interlock. Starting at column -1 keeps
        // the left edge covered.
        double x = col * dx + (row % 2 ? dx / 2 : 0) - 10;
        // A fixed mix of row and column stands in for randomness, so the map is the same in every
        // frame. Adding 2 keeps the column term positive from column -1 on.
        unsigned h = static_cast<unsigned>(row * 31 + (col + 2) * 17);
        Rgb top = (h % 5 == 0) ? meadow : grass;
        if ((row == 2 || row == 3) && col >= 8 && col <= 10) top = water;
        if (row == 4 && (col == 2 || col == 3)) top = sand;
        Point centre{x, horizonY + z * squash};
        std::vector<Point> face, base;
        for (int k = 0; k < 6; ++k) {
          // Starting at 30 degrees puts corners straight up and down. The 0.96 below shrinks each
          // tile slightly, leaving thin gaps between neighbours.
          double a = pi / 6 + k * pi / 3;
          Point p{centre.x + radius * 0.96 * std::cos(a), centre.y + radius * 0.96 * std::sin(a) * squash};
          face.push_back(px(p));
          base.push_back(px({p.x, p.y + thickness}));
        }
        Rgb side = shade(top, 0.62);
        // The base and the six walls share one darker colour, and the face is painted last to
        // cover the walls behind it.
        c.fillPolygon(base, side);
        for (int k = 0; k < 6; ++k) c.fillPolygon({face[k], face[(k + 1) % 6], base[(k + 1) % 6], base[k]}, side);
        c.fillPolygon(face, top);
        // Green above blue excludes water but admits sand: row 4, column 2 has h = 124 + 68 = 192,
        // and 192 % 7 = 3, so a tree stands there. Nearer rows come later and may cover it.
        if (top.g > top.b && h % 7 == 3) drawTree(c, centre);
      }
    }
  }

  void drawTree(Canvas& c, Point foot) const {
    c.fillEllipse(px({foot.x + 5, foot.y + 2}), 9 * s_, 4 * s_, Rgb{0.1, 0.25, 0.1}, 0.35);
    c.fillPolygon({px({foot.x - 9, foot.y}), px({foot.x + 9, foot.y}), px({foot.x, foot.y - 26})},
                  Rgb{0.16, 0.45, 0.22});
  }

  // The route already flown: white dashes along the ground track behind the airplane.
  void drawRoute(Canvas& c, double t) const {
    const int steps = 400;
    double run = 0;
    Point prev = bezier(track, 0);
    // Walks from the start of the track in every frame, so dashes already laid stay in place and
    // only new ones appear as t grows.
    for (int i = 1; i <= steps * t; ++i) {
      Point p = bezier(track, static_cast<double>(i) / steps);
      run += std::hypot(p.x - prev.x, p.y - prev.y);
      // Each 16 picture pixels of distance carry 9 of dash and 7 of gap. Steps average about 2
      // pixels and the dots are 5.2 wide, so they merge into solid dashes.
      if (std::fmod(run, 16) < 9) c.fillEllipse(px(p), 2.6 * s_, 1.6 * s_, Rgb{1, 1, 1}, 0.85);
      prev = p;
    }
  }

  void drawAirplane(Canvas& c, double t) const {
    Point ground = bezier(track, t), ahead = bezier(track, std::min(1.0, t + 0.01));
    // At the end of the track both points coincide and give no direction, so a small step right
    // and slightly up sets the heading.
    if (t >= 1) ahead = {ground.x + 1, ground.y - 0.2};
    double heading = std::atan2(ahead.y - ground.y, ahead.x - ground.x);
    // Subtracting lifts the airplane, since y grows downward. It is 26 above its shadow at both
    // ends and 10 halfway, so the two draw together in mid-flight.
    Point body{ground.x, ground.y - altitude(t)};
    // The shape, nose along +x, in picture pixels around its centre.
    auto place = [&](Point centre, const std::vector<Point>& shape) {
      std::vector<Point> out;
      for (const Point& p : shape) {
        const double size = 1.5;
        // Scales and rotates by the heading; with y down, a positive heading turns the nose
        // downward on screen.
        double x = size * (p.x * std::cos(heading) - p.y * std::sin(heading));
        double y = size * (p.x * std::sin(heading) + p.y * std::cos(heading));
        out.push_back(px({centre.x + x, centre.y + y}));
      }
      return out;
    };
    const std::vector<Point> fuselage = {{24, 0}, {20, -4}, {8, -5.5}, {-16, -3.5}, {-24, -2}, {-24, 2}, {-16, 3.5},
                                         {8, 5.5}, {20, 4}};
    const std::vector<Point> wings = {{7, -2}, {0, -27}, {-6, -27}, {-6, 27}, {0, 27}, {7, 2}};
    const std::vector<Point> tail = {{-17, -2}, {-22, -11}, {-25, -11}, {-25, 11}, {-22, 11}, {-17, 2}};
    const std::vector<Point> cockpit = {{16, 0}, {13, -3}, {9, -3}, {9, 3}, {13, 3}};
    const Rgb shadow{0.05, 0.15, 0.05};
    // The shadow uses the same outlines at the ground point, drawn first so the airplane covers
    // it. The parts blend separately: where two overlap, 0.7 × 0.7 = 0.49 of the ground colour
    // remains.
    for (const auto* part : {&wings, &tail, &fuselage}) c.fillPolygon(place(ground, *part), shadow, 0.3);
    const Rgb yellow{0.98, 0.78, 0.18};
    c.fillPolygon(place(body, wings), shade(yellow, 0.86));
    c.fillPolygon(place(body, tail), shade(yellow, 0.86));
    c.fillPolygon(place(body, fuselage), yellow);
    c.fillPolygon(place(body, cockpit), Rgb{0.18, 0.30, 0.50});
  }

  double s_;
  const TitleMask& title_;
};

// Studio-range Y'CbCr (BT.601) of one picture, 4:2:0, in a frame padded to whole 16-pixel blocks.
struct YCbCrFrame {
  int frameWidth, frameHeight;
  std::vector<unsigned char> y, cb, cr;

  // Starts as black (16, 128, 128). Filling touches only the picture area, so the padding keeps
  // these values in every frame.
  YCbCrFrame(int fw, int fh)
      : frameWidth(fw), frameHeight(fh), y(static_cast<size_t>(fw) * fh, 16),
        cb(static_cast<size_t>(fw / 2) * (fh / 2), 128), cr(static_cast<size_t>(fw / 2) * (fh / 2), 128) {}

  // The picture must have even sides and be no larger than the frame. It lands in the top left
  // corner, and rows are stepped by the frame's width, not the picture's.
  void fill(const Canvas& picture) {
    auto clampByte = [](double v) { return static_cast<unsigned char>(std::clamp(std::lround(v), 0L, 255L)); };
    for (int py = 0; py < picture.height(); ++py)
      for (int px = 0; px < picture.width(); ++px) {
        const Rgb& p = picture.at(px, py);
        // Black gives 16 and white gives 16 + 219 = 235.
        y[static_cast<size_t>(py) * frameWidth + px] = clampByte(16 + 219 * (0.299 * p.r + 0.587 * p.g + 0.114 * p.b));
      }
    for (int py = 0; py < picture.height() / 2; ++py)
      for (int px = 0; px < picture.width() / 2; ++px) {
        Rgb sum{0, 0, 0};
        for (int d = 0; d < 4; ++d) {
          // d runs over the four pixels of a 2 × 2 block: d % 2 is the column, d / 2 the row.
          const Rgb& p = picture.at(px * 2 + d % 2, py * 2 + d / 2);
          sum = {sum.r + p.r / 4, sum.g + p.g / 4, sum.b + p.b / 4};
        }
        double luma = 0.299 * sum.r + 0.587 * sum.g + 0.114 * sum.b;
        // The divisors scale each difference to ±0.5. Pure blue has luma 0.114, so (1 - 0.114) /
        // 1.772 = 0.5 and the sample is 128 + 112 = 240.
        cb[static_cast<size_t>(py) * (frameWidth / 2) + px] = clampByte(128 + 224 * (sum.b - luma) / 1.772);
        cr[static_cast<size_t>(py) * (frameWidth / 2) + px] = clampByte(128 + 224 * (sum.r - luma) / 1.402);
      }
  }

  // Hands out pointers into the three planes without copying, so this frame must stay alive and
  // unchanged in size while the buffer is in use.
  void describe(th_ycbcr_buffer buffer) {
    buffer[0] = {frameWidth, frameHeight, frameWidth, y.data()};
    buffer[1] = {frameWidth / 2, frameHeight / 2, frameWidth / 2, cb.data()};
    buffer[2] = {frameWidth / 2, frameHeight / 2, frameWidth / 2, cr.data()};
  }
};

// Without flush, libogg releases a page only once enough data has gathered; with flush it also
// gives up a partly filled one. A page points into the stream's own memory, so it is written
// before the next one is requested.
void writePages(ogg_stream_state& stream, FILE* out, bool flush) {
  ogg_page page;
  while (flush ? ogg_stream_flush(&stream, &page) : ogg_stream_pageout(&stream, &page)) {
    fwrite(page.header, 1, static_cast<size_t>(page.header_len), out);
    fwrite(page.body, 1, static_cast<size_t>(page.body_len), out);
  }
}

bool writeStill(const Canvas& picture, const char* path) {
  FILE* out = std::fopen(path, "wb");
  if (!out) return false;
  std::fprintf(out, "P6 %d %d 255\n", picture.width(), picture.height());
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x) {
      const Rgb& p = picture.at(x, y);
      for (double v : {p.r, p.g, p.b}) std::fputc(static_cast<int>(std::lround(std::clamp(v, 0.0, 1.0) * 255)), out);
    }
  // Closing writes out buffered data, so a failure at this point also counts as a failed write.
  return std::fclose(out) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  bool still = argc == 4 && std::string(argv[1]) == "--still";
  if (argc != 2 && !still) {
    std::fprintf(stderr, "usage: %s OUTPUT.ogv | --still SECONDS FILE.ppm\n", argv[0]);
    return 2;
  }
  const std::string font = "content/fonts/DejaVuSans-Bold.ttf";  // run from the source folder
  TitleMask title = TitleMask::render(font, "Skylanes", 84 * supersample);
  Card card(supersample, title);
  if (still) {
    // Text that is not a number reads as 0 and gives the opening frame; times beyond the clip show
    // the finished card.
    if (writeStill(card.draw(std::atof(argv[2])).downsampled(supersample), argv[3])) return 0;
    std::fprintf(stderr, "error: cannot write %s\n", argv[3]);
    return 1;
  }
  FILE* out = std::fopen(argv[1], "wb");
  if (!out) {
    std::fprintf(stderr, "error: cannot write %s\n", argv[1]);
    return 1;
  }

  th_info info;
  th_info_init(&info);
  // Theora codes whole 16-pixel blocks: 640 stays as it is and 360 becomes 368, leaving 8 padding
  // rows below the picture.
  info.frame_width = (width + 15) & ~15;
  info.frame_height = (height + 15) & ~15;
  info.pic_width = width;
  info.pic_height = height;
  info.pic_x = 0;
  info.pic_y = 0;
  info.fps_numerator = framesPerSecond;
  info.fps_denominator = 1;
  info.aspect_numerator = 1;
  info.aspect_denominator = 1;
  info.colorspace = TH_CS_UNSPECIFIED;
  info.pixel_fmt = TH_PF_420;
  // Quality runs from 0 to 63 and applies because th_info_init leaves the target bitrate at 0.
  info.quality = 40;
  th_enc_ctx* encoder = th_encode_alloc(&info);
  if (!encoder) {
    std::fprintf(stderr, "error: the encoder refused the settings\n");
    return 1;
  }

  ogg_stream_state stream;
  ogg_stream_init(&stream, 0x5b1a7e5);  // a fixed serial number keeps the file the same on every run
  th_comment comment;
  th_comment_init(&comment);
  ogg_packet packet;
  // The first header alone on the first page, as Ogg requires of a stream's opening packet.
  bool first = true;
  // The encoder hands over its header packets one per call and returns 0 when done; they must all
  // be taken before the first frame goes in.
  while (th_encode_flushheader(encoder, &comment, &packet) > 0) {
    ogg_stream_packetin(&stream, &packet);
    if (first) writePages(stream, out, true);
    first = false;
  }
  // Puts the remaining headers out now, so video data begins on a fresh page.
  writePages(stream, out, true);

  // One frame is reused throughout, since fill overwrites the whole picture area each time.
  YCbCrFrame frame(static_cast<int>(info.frame_width), static_cast<int>(info.frame_height));
  for (int i = 0; i < frameCount; ++i) {
    frame.fill(card.draw(static_cast<double>(i) / framesPerSecond).downsampled(supersample));
    th_ycbcr_buffer buffer;
    frame.describe(buffer);
    if (th_encode_ycbcr_in(encoder, buffer) != 0) {
      std::fprintf(stderr, "error: the encoder refused frame %d\n", i);
      return 1;
    }
    while (th_encode_packetout(encoder, i == frameCount - 1, &packet) > 0) ogg_stream_packetin(&stream, &packet);
    // Writes only full pages, so packets from several frames can share one.
    writePages(stream, out, false);
  }
  // The loop passes the last-frame flag only at i = 59, which marks that packet as the end of the
  // stream. This flush writes the part-filled page that holds it.
  writePages(stream, out, true);

  th_comment_clear(&comment);
  th_encode_free(encoder);
  ogg_stream_clear(&stream);
  th_info_clear(&info);
  std::fclose(out);
  return 0;
}
