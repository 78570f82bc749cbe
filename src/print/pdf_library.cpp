// The PDF library (libharu) loaded on first use instead of at start-up: mapping it and
// the libraries it needs, and resolving their symbols, was a large part of the start of
// every command, most of which never write a PDF. The program is not linked with the
// library; each function it calls is defined here with the library's own declaration
// (hpdf.h) and hands its arguments to the loaded library's function. A call of a function
// not listed below fails to link: add it to the list.
#include <dlfcn.h>
#include <hpdf.h>

#include <stdexcept>
#include <string>

namespace {

// The library, opened once; a runtime_error when it cannot be.
void* Library() {
  static void* const handle = [] {
    void* opened = ::dlopen(ORV_HPDF_SONAME, RTLD_NOW | RTLD_LOCAL);
    if (opened == nullptr)
      throw std::runtime_error(std::string("the PDF library cannot be loaded: ") + ::dlerror());
    return opened;
  }();
  return handle;
}

template <class Function>
Function* Resolve(const char* name) {
  void* symbol = ::dlsym(Library(), name);
  if (symbol == nullptr) throw std::runtime_error(std::string("the PDF library has no ") + name);
  return reinterpret_cast<Function*>(symbol);
}

}  // namespace

// Each function: its result type, name, parameters and the arguments passed on.
#define ORV_HPDF_FUNCTIONS(X)                                                                     \
  X(HPDF_Doc, HPDF_New, (HPDF_Error_Handler handler, void* data), (handler, data))                \
  X(void, HPDF_Free, (HPDF_Doc pdf), (pdf))                                                       \
  X(HPDF_STATUS, HPDF_SetCompressionMode, (HPDF_Doc pdf, HPDF_UINT mode), (pdf, mode))            \
  X(HPDF_STATUS, HPDF_SetInfoAttr, (HPDF_Doc pdf, HPDF_InfoType type, const char* value),         \
    (pdf, type, value))                                                                           \
  X(HPDF_Font, HPDF_GetFont, (HPDF_Doc pdf, const char* font, const char* encoding),              \
    (pdf, font, encoding))                                                                        \
  X(HPDF_TextWidth, HPDF_Font_TextWidth, (HPDF_Font font, const HPDF_BYTE* text, HPDF_UINT n),    \
    (font, text, n))                                                                              \
  X(HPDF_Page, HPDF_AddPage, (HPDF_Doc pdf), (pdf))                                               \
  X(HPDF_STATUS, HPDF_SaveToStream, (HPDF_Doc pdf), (pdf))                                        \
  X(HPDF_UINT32, HPDF_GetStreamSize, (HPDF_Doc pdf), (pdf))                                       \
  X(HPDF_STATUS, HPDF_ReadFromStream, (HPDF_Doc pdf, HPDF_BYTE * buf, HPDF_UINT32 * size),        \
    (pdf, buf, size))                                                                             \
  X(HPDF_STATUS, HPDF_Page_SetWidth, (HPDF_Page page, HPDF_REAL value), (page, value))            \
  X(HPDF_STATUS, HPDF_Page_SetHeight, (HPDF_Page page, HPDF_REAL value), (page, value))           \
  X(HPDF_STATUS, HPDF_Page_BeginText, (HPDF_Page page), (page))                                   \
  X(HPDF_STATUS, HPDF_Page_EndText, (HPDF_Page page), (page))                                     \
  X(HPDF_STATUS, HPDF_Page_TextOut, (HPDF_Page page, HPDF_REAL x, HPDF_REAL y, const char* text), \
    (page, x, y, text))                                                                           \
  X(HPDF_STATUS, HPDF_Page_SetFontAndSize, (HPDF_Page page, HPDF_Font font, HPDF_REAL size),      \
    (page, font, size))                                                                           \
  X(HPDF_STATUS, HPDF_Page_SetHorizontalScalling, (HPDF_Page page, HPDF_REAL value),              \
    (page, value))                                                                                \
  X(HPDF_STATUS, HPDF_Page_Concat,                                                                \
    (HPDF_Page page, HPDF_REAL a, HPDF_REAL b, HPDF_REAL c, HPDF_REAL d, HPDF_REAL x,             \
     HPDF_REAL y),                                                                                \
    (page, a, b, c, d, x, y))                                                                     \
  X(HPDF_STATUS, HPDF_Page_MoveTo, (HPDF_Page page, HPDF_REAL x, HPDF_REAL y), (page, x, y))      \
  X(HPDF_STATUS, HPDF_Page_LineTo, (HPDF_Page page, HPDF_REAL x, HPDF_REAL y), (page, x, y))      \
  X(HPDF_STATUS, HPDF_Page_Rectangle,                                                             \
    (HPDF_Page page, HPDF_REAL x, HPDF_REAL y, HPDF_REAL width, HPDF_REAL height),                \
    (page, x, y, width, height))                                                                  \
  X(HPDF_STATUS, HPDF_Page_Fill, (HPDF_Page page), (page))                                        \
  X(HPDF_STATUS, HPDF_Page_Stroke, (HPDF_Page page), (page))                                      \
  X(HPDF_STATUS, HPDF_Page_SetDash,                                                               \
    (HPDF_Page page, const HPDF_UINT16* pattern, HPDF_UINT count, HPDF_UINT phase),               \
    (page, pattern, count, phase))                                                                \
  X(HPDF_STATUS, HPDF_Page_SetLineCap, (HPDF_Page page, HPDF_LineCap cap), (page, cap))           \
  X(HPDF_STATUS, HPDF_Page_SetLineJoin, (HPDF_Page page, HPDF_LineJoin join), (page, join))       \
  X(HPDF_STATUS, HPDF_Page_SetLineWidth, (HPDF_Page page, HPDF_REAL width), (page, width))        \
  X(HPDF_STATUS, HPDF_Page_SetRGBFill, (HPDF_Page page, HPDF_REAL r, HPDF_REAL g, HPDF_REAL b),   \
    (page, r, g, b))                                                                              \
  X(HPDF_STATUS, HPDF_Page_SetRGBStroke, (HPDF_Page page, HPDF_REAL r, HPDF_REAL g, HPDF_REAL b), \
    (page, r, g, b))

#define ORV_HPDF_FORWARD(result, name, parameters, arguments)     \
  result name parameters {                                        \
    static auto* const function = Resolve<decltype(name)>(#name); \
    return function arguments;                                    \
  }

extern "C" {
ORV_HPDF_FUNCTIONS(ORV_HPDF_FORWARD)
}
