#include "platform/win32/win32_browser.h"

#include <exdisp.h>
#include <mshtmhst.h>
#include <ole2.h>

#include <cwctype>
#include <string>
#include <utility>

#include "platform/win32/text_encoding.h"
#include "platform/win32/unique_handle.h"
#include "platform/win32/win32_dpi.h"
#include "platform/win32/win32_peer_layout.h"

namespace quorvane::platform::win32 {

namespace {

// Owns one COM reference.
template <typename T>
class ComPtr {
 public:
  ComPtr() = default;
  ~ComPtr() { reset(); }
  ComPtr(const ComPtr&) = delete;
  ComPtr& operator=(const ComPtr&) = delete;
  ComPtr(ComPtr&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
  ComPtr& operator=(ComPtr&& o) noexcept {
    if (this != &o) {
      reset();
      p_ = std::exchange(o.p_, nullptr);
    }
    return *this;
  }
  T* get() const { return p_; }
  T* operator->() const { return p_; }
  explicit operator bool() const { return p_ != nullptr; }
  void reset() {
    if (p_) std::exchange(p_, nullptr)->Release();
  }
  void** put() {
    reset();
    return reinterpret_cast<void**>(&p_);
  }

 private:
  T* p_ = nullptr;
};

struct BstrDeleter {
  void operator()(BSTR s) const { ::SysFreeString(s); }
};
using UniqueBstr = std::unique_ptr<OLECHAR, BstrDeleter>;

class OleSession {
 public:
  OleSession() : ok_(SUCCEEDED(::OleInitialize(nullptr))) {}
  ~OleSession() {
    if (ok_) ::OleUninitialize();
  }
  OleSession(const OleSession&) = delete;
  OleSession& operator=(const OleSession&) = delete;
  bool ok() const { return ok_; }

 private:
  bool ok_;
};

// The container side of the in-place browser: the minimum the control asks
// its site for. It is a member of the browser's state, not a heap object:
// the browser is closed and released before the site goes, so the
// reference count only answers the control's questions.
class BrowserSite final : public IOleClientSite,
                          public IOleInPlaceSite,
                          public IOleInPlaceFrame,
                          public IDocHostUIHandler {
 public:
  BrowserSite() = default;
  BrowserSite(const BrowserSite&) = delete;
  BrowserSite& operator=(const BrowserSite&) = delete;
  void setHost(HWND host) { host_ = host; }

  // IUnknown
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** out) override {
    if (!out) return E_POINTER;
    *out = nullptr;
    if (riid == IID_IUnknown || riid == IID_IOleClientSite) *out = static_cast<IOleClientSite*>(this);
    else if (riid == IID_IOleWindow || riid == IID_IOleInPlaceSite) *out = static_cast<IOleInPlaceSite*>(this);
    else if (riid == IID_IOleInPlaceUIWindow || riid == IID_IOleInPlaceFrame)
      *out = static_cast<IOleInPlaceFrame*>(this);
    else if (riid == IID_IDocHostUIHandler) *out = static_cast<IDocHostUIHandler*>(this);
    else return E_NOINTERFACE;
    AddRef();
    return S_OK;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++refs_; }
  ULONG STDMETHODCALLTYPE Release() override { return refs_ > 0 ? --refs_ : 0; }

  // IOleClientSite
  HRESULT STDMETHODCALLTYPE SaveObject() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetMoniker(DWORD, DWORD, IMoniker** out) override {
    if (out) *out = nullptr;
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE GetContainer(IOleContainer** out) override {
    if (out) *out = nullptr;
    return E_NOINTERFACE;
  }
  HRESULT STDMETHODCALLTYPE ShowObject() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE OnShowWindow(BOOL) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE RequestNewObjectLayout() override { return E_NOTIMPL; }

  // IOleWindow (shared by the in-place site and the frame)
  HRESULT STDMETHODCALLTYPE GetWindow(HWND* out) override {
    if (!out) return E_POINTER;
    *out = host_;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE ContextSensitiveHelp(BOOL) override { return E_NOTIMPL; }

  // IOleInPlaceSite
  HRESULT STDMETHODCALLTYPE CanInPlaceActivate() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE OnInPlaceActivate() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE OnUIActivate() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE GetWindowContext(IOleInPlaceFrame** frame, IOleInPlaceUIWindow** doc, LPRECT pos,
                                             LPRECT clip, LPOLEINPLACEFRAMEINFO info) override {
    if (frame) {
      *frame = this;
      AddRef();
    }
    if (doc) *doc = nullptr;
    RECT area{};
    ::GetClientRect(host_, &area);
    if (pos) *pos = area;
    if (clip) *clip = area;
    if (info) {
      info->fMDIApp = FALSE;
      info->hwndFrame = ::GetAncestor(host_, GA_ROOT);
      info->haccel = nullptr;
      info->cAccelEntries = 0;
    }
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Scroll(SIZE) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE OnUIDeactivate(BOOL) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE OnInPlaceDeactivate() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE DiscardUndoState() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE DeactivateAndUndo() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE OnPosRectChange(LPCRECT) override { return S_OK; }

  // IOleInPlaceUIWindow / IOleInPlaceFrame
  HRESULT STDMETHODCALLTYPE GetBorder(LPRECT) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE RequestBorderSpace(LPCBORDERWIDTHS) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetBorderSpace(LPCBORDERWIDTHS) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetActiveObject(IOleInPlaceActiveObject*, LPCOLESTR) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE InsertMenus(HMENU, LPOLEMENUGROUPWIDTHS) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetMenu(HMENU, HOLEMENU, HWND) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE RemoveMenus(HMENU) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetStatusText(LPCOLESTR) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE EnableModeless(BOOL) override { return S_OK; }  // also IDocHostUIHandler's
  HRESULT STDMETHODCALLTYPE TranslateAccelerator(LPMSG, WORD) override { return S_FALSE; }

  // IDocHostUIHandler: no border, no scroll bars, no context menu; the band
  // is a picture, not a place to browse.
  HRESULT STDMETHODCALLTYPE ShowContextMenu(DWORD, POINT*, IUnknown*, IDispatch*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE GetHostInfo(DOCHOSTUIINFO* info) override {
    if (!info) return E_POINTER;
    info->dwFlags = DOCHOSTUIFLAG_NO3DBORDER | DOCHOSTUIFLAG_SCROLL_NO | DOCHOSTUIFLAG_DISABLE_HELP_MENU;
    info->dwDoubleClick = DOCHOSTUIDBLCLK_DEFAULT;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE ShowUI(DWORD, IOleInPlaceActiveObject*, IOleCommandTarget*, IOleInPlaceFrame*,
                                   IOleInPlaceUIWindow*) override {
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE HideUI() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE UpdateUI() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE OnDocWindowActivate(BOOL) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE OnFrameWindowActivate(BOOL) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE ResizeBorder(LPCRECT, IOleInPlaceUIWindow*, BOOL) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE TranslateAccelerator(LPMSG, const GUID*, DWORD) override { return S_FALSE; }
  HRESULT STDMETHODCALLTYPE GetOptionKeyPath(LPOLESTR* key, DWORD) override {
    if (key) *key = nullptr;
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE GetDropTarget(IDropTarget*, IDropTarget** out) override {
    if (out) *out = nullptr;
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE GetExternal(IDispatch** out) override {
    if (out) *out = nullptr;
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE TranslateUrl(DWORD, LPWSTR, LPWSTR* out) override {
    if (out) *out = nullptr;
    return S_FALSE;
  }
  HRESULT STDMETHODCALLTYPE FilterDataObject(IDataObject*, IDataObject** out) override {
    if (out) *out = nullptr;
    return S_FALSE;
  }

 private:
  HWND host_ = nullptr;
  ULONG refs_ = 0;
};

constexpr const wchar_t* HostClassName = L"Quorvane.BrowserHost";

std::wstring ExeFolder(std::wstring* exePath) {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD n = ::GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (n == 0) return {};
    if (n < path.size()) {
      path.resize(n);
      break;
    }
    path.resize(path.size() * 2);
  }
  if (exePath) *exePath = path;
  const std::size_t slash = path.find_last_of(L"\\/");
  return slash == std::wstring::npos ? std::wstring() : path.substr(0, slash + 1);
}

// Characters that would end or change the module part of the address.
std::wstring EscapeModulePath(const std::wstring& path) {
  std::wstring out;
  for (wchar_t c : path) {
    if (c == L'%') out += L"%25";
    else if (c == L' ') out += L"%20";
    else if (c == L'#') out += L"%23";
    else out += c;
  }
  return out;
}

// The address the control is given.
std::wstring ResolveResourceAddress(const std::wstring& address) {
  const std::wstring scheme = L"res://";
  if (address.size() <= scheme.size() || _wcsnicmp(address.c_str(), scheme.c_str(), scheme.size()) != 0) return address;
  const std::size_t moduleEnd = address.find(L'/', scheme.size());
  if (moduleEnd == std::wstring::npos) return address;
  const std::wstring module = address.substr(scheme.size(), moduleEnd - scheme.size());
  if (module.empty() || module.find_first_of(L"\\:") != std::wstring::npos) return address;
  std::wstring exe;
  const std::wstring folder = ExeFolder(&exe);
  if (exe.empty()) return address;
  std::wstring path = folder + module;
  if (::GetFileAttributesW(path.c_str()) == INVALID_FILE_ATTRIBUTES) path = exe;
  return scheme + EscapeModulePath(path) + address.substr(moduleEnd);
}

}  // namespace

struct Win32Browser::Impl {
  OleSession ole;
  WindowClass hostClass;
  UniqueWindow host;
  BrowserSite site;
  ComPtr<IOleObject> object;
  ComPtr<IOleInPlaceObject> inPlace;
  ComPtr<IWebBrowser2> browser;
  HWND band = nullptr;
  // Band coordinates in twips; parked below the band until moved.
  forms::Twips place{-40, 2000, 0, 0};

  ~Impl() {
    if (inPlace) inPlace->InPlaceDeactivate();
    if (object) {
      object->Close(OLECLOSE_NOSAVE);
      object->SetClientSite(nullptr);
    }
    browser.reset();
    inPlace.reset();
    object.reset();
    host.reset();
  }

  UINT dpi() const { return DpiOf(band); }

  void applyPlace() {
    if (!host) return;
    const layout::PixelBox box = layout::ToPixels(place, dpi());
    ::SetWindowPos(host.get(), HWND_TOP, box.left, box.top, box.width, box.height, SWP_NOACTIVATE);
  }

  void fitControl() {
    if (!inPlace || !host) return;
    RECT area{};
    ::GetClientRect(host.get(), &area);
    inPlace->SetObjectRects(&area, &area);
  }

  static LRESULT CALLBACK HostProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) noexcept {
    auto* self = reinterpret_cast<Impl*>(::GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (self) {
      if (msg == WM_SIZE) self->fitControl();
      else if (msg == WM_DPICHANGED_AFTERPARENT) self->applyPlace();
    }
    return ::DefWindowProcW(hwnd, msg, wParam, lParam);
  }

  bool create(HWND bandWindow) {
    band = bandWindow;
    if (!band || !ole.ok()) return false;
    // No engine, no control: asking for one would make some systems offer
    // to download it.
    UniqueModule engine(::LoadLibraryW(L"mshtml.dll"));
    if (!engine) return false;

    RECT bandArea{};
    ::GetClientRect(band, &bandArea);
    const UINT d = dpi();
    place.width = layout::PixelsToTwips(bandArea.right, d) + 600;
    place.height = layout::PixelsToTwips(bandArea.bottom, d) + 80;

    HINSTANCE instance = ::GetModuleHandleW(nullptr);
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = &Impl::HostProc;
    wc.hInstance = instance;
    wc.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
    wc.lpszClassName = HostClassName;
    hostClass = WindowClass(wc);
    const layout::PixelBox box = layout::ToPixels(place, d);
    host.reset(::CreateWindowExW(0, HostClassName, L"", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS,
                                 box.left, box.top, box.width, box.height, band, nullptr, instance, nullptr));
    if (!host) return false;
    site.setHost(host.get());
    ::SetWindowLongPtrW(host.get(), GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));

    if (FAILED(::CoCreateInstance(CLSID_WebBrowser, nullptr, CLSCTX_INPROC_SERVER, IID_IOleObject, object.put())))
      return false;
    if (FAILED(object->SetClientSite(static_cast<IOleClientSite*>(&site)))) return false;
    RECT area{};
    ::GetClientRect(host.get(), &area);
    if (FAILED(object->DoVerb(OLEIVERB_INPLACEACTIVATE, nullptr, static_cast<IOleClientSite*>(&site), 0, host.get(),
                              &area)))
      return false;
    object->QueryInterface(IID_IOleInPlaceObject, inPlace.put());
    if (FAILED(object->QueryInterface(IID_IWebBrowser2, browser.put())) || !browser) return false;
    // Script errors and security questions never become dialogs.
    browser->put_Silent(VARIANT_TRUE);
    browser->put_RegisterAsDropTarget(VARIANT_FALSE);
    fitControl();
    applyPlace();
    return true;
  }
};

Win32Browser::Win32Browser() = default;
Win32Browser::~Win32Browser() = default;

void Win32Browser::setBand(std::function<HWND()> band) { band_ = std::move(band); }

bool Win32Browser::ready() {
  if (impl_) return true;
  if (unavailable_ || !band_) return false;
  HWND band = band_();
  if (!band) return false;  // the band's window does not exist yet: ask again later
  auto impl = std::make_unique<Impl>();
  if (!impl->create(band)) {
    unavailable_ = true;
    return false;
  }
  impl_ = std::move(impl);
  return true;
}

bool Win32Browser::stop() { return ready() && SUCCEEDED(impl_->browser->Stop()); }

bool Win32Browser::navigate(const std::string& address) {
  if (!ready()) return false;
  UniqueBstr url(::SysAllocString(ResolveResourceAddress(Utf8ToWide(address)).c_str()));
  if (!url) return false;
  VARIANT empty;
  ::VariantInit(&empty);
  return SUCCEEDED(impl_->browser->Navigate(url.get(), &empty, &empty, &empty, &empty));
}

bool Win32Browser::top(int& twips) {
  if (!ready()) return false;
  twips = impl_->place.top;
  return true;
}

bool Win32Browser::setTop(int twips) {
  if (!ready()) return false;
  impl_->place.top = twips;
  impl_->applyPlace();
  return true;
}

bool Win32Browser::move(int left, int top, int width, int height) {
  if (!ready()) return false;
  impl_->place = {left, top, width, height};
  impl_->applyPlace();
  return true;
}

bool Win32Browser::setVisible(bool on) {
  if (!ready()) return false;
  ::ShowWindow(impl_->host.get(), on ? SW_SHOWNA : SW_HIDE);
  return true;
}

}  // namespace quorvane::platform::win32
