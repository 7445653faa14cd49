// The parts of <math.h> that the graphics need. UEFI guarantees an initialised x87 unit.

#include <cmath>
#include <cstdint>
#include <numbers>

namespace {

// From here on every double is a whole number.
constexpr double kWholeNumbers = 0x1p52;

double Exp2(double x) {
  const double whole = floor(x);
  double result = x - whole;
  asm("f2xm1" : "+t"(result));
  result += 1;
  asm("fscale" : "+t"(result) : "u"(whole));
  return result;
}

// y * log2(x)
double TimesLog2(double x, double y) {
  asm("fyl2x" : "+t"(x) : "u"(y) : "st(1)");
  return x;
}

}  // namespace

extern "C" {

double trunc(double x) {
  return __builtin_fabs(x) < kWholeNumbers ? static_cast<double>(static_cast<int64_t>(x)) : x;
}
double floor(double x) { return trunc(x) > x ? trunc(x) - 1 : trunc(x); }
double ceil(double x) { return -floor(-x); }
double round(double x) { return trunc(x + __builtin_copysign(0x1.fffffffffffffp-2, x)); }
long lround(double x) { return static_cast<long>(round(x)); }
long long llround(double x) { return static_cast<long long>(round(x)); }
double fmod(double x, double y) { return x - trunc(x / y) * y; }

double sqrt(double x) {
  asm("sqrtsd %0, %0" : "+x"(x));
  return x;
}
double sin(double x) {
  asm("fsin" : "+t"(x));
  return x;
}
double cos(double x) {
  asm("fcos" : "+t"(x));
  return x;
}
double atan2(double y, double x) {
  asm("fpatan" : "+t"(x) : "u"(y) : "st(1)");
  return x;
}
double hypot(double x, double y) { return sqrt(x * x + y * y); }
double exp(double x) { return Exp2(x * std::numbers::log2e); }
double log(double x) { return TimesLog2(x, std::numbers::ln2); }

double pow(double x, double y) {
  if (y == 0) return 1;
  if (x == 0) return y > 0 ? 0 : HUGE_VAL;
  if (x < 0 && y == trunc(y)) return fmod(y, 2) == 0 ? pow(-x, y) : -pow(-x, y);
  return Exp2(TimesLog2(x, y));
}

float truncf(float x) { return static_cast<float>(trunc(x)); }
float floorf(float x) { return static_cast<float>(floor(x)); }
float ceilf(float x) { return static_cast<float>(ceil(x)); }
float roundf(float x) { return static_cast<float>(round(x)); }
long lroundf(float x) { return lround(x); }
float fmodf(float x, float y) { return static_cast<float>(fmod(x, y)); }
float sqrtf(float x) { return static_cast<float>(sqrt(x)); }
float sinf(float x) { return static_cast<float>(sin(x)); }
float cosf(float x) { return static_cast<float>(cos(x)); }
float atan2f(float y, float x) { return static_cast<float>(atan2(y, x)); }
float hypotf(float x, float y) { return static_cast<float>(hypot(x, y)); }
float expf(float x) { return static_cast<float>(exp(x)); }
float powf(float x, float y) { return static_cast<float>(pow(x, y)); }

// The compiler joins a sine and a cosine of one angle into these.
void sincos(double x, double* sine, double* cosine) {
  *sine = sin(x);
  *cosine = cos(x);
}
void sincosf(float x, float* sine, float* cosine) {
  *sine = sinf(x);
  *cosine = cosf(x);
}

}  // extern "C"
