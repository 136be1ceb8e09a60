// What a running program holds, read from outside by its executable name:
//
//   resource_counts.exe <exe name>      e.g. Quorvane.exe
//
// prints one line per matching process:
//   counts pid=N handles=H windows=W gdi=G user=U peak_ws=B ws=B private=B
// handles: GetProcessHandleCount, or the system handle table where that
// answers nothing (Wine); windows: top-level, child and message-only windows
// of the process (USER objects that can be seen from outside); gdi and user:
// GetGuiResources, or "na" where the system does not implement it. Memory in
// bytes from GetProcessMemoryInfo. Exit 2 when no process has that name.
#include <windows.h>
#include <psapi.h>
#include <shellapi.h>
#include <tlhelp32.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "e2e_args.h"
#include "platform/win32/unique_handle.h"

namespace {

using namespace quorvane::platform::win32;

std::vector<DWORD> ProcessesNamed(const wchar_t* name) {
  std::vector<DWORD> out;
  UniqueKernelHandle snap(::CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
  if (!snap) return out;
  PROCESSENTRY32W e{};
  e.dwSize = sizeof e;
  for (BOOL ok = ::Process32FirstW(snap.get(), &e); ok; ok = ::Process32NextW(snap.get(), &e))
    if (::lstrcmpiW(e.szExeFile, name) == 0) out.push_back(e.th32ProcessID);
  return out;
}

// The system handle table (class 16), entries of the NT layout.
struct HandleEntry {
  USHORT ownerPid;
  USHORT backTraceIndex;
  UCHAR objectType;
  UCHAR attributes;
  USHORT handle;
  PVOID object;
  ACCESS_MASK access;
};
struct HandleTable {
  ULONG count;
  HandleEntry entries[1];
};
using QuerySystemInformation = LONG(WINAPI*)(ULONG, PVOID, ULONG, PULONG);

long HandlesFromSystemTable(DWORD pid) {
  const auto query = reinterpret_cast<QuerySystemInformation>(
      reinterpret_cast<void*>(::GetProcAddress(::GetModuleHandleW(L"ntdll.dll"), "NtQuerySystemInformation")));
  if (!query) return -1;
  std::vector<std::uint64_t> buffer(1 << 16);  // 8-byte aligned
  for (int attempt = 0; attempt < 8; ++attempt) {
    ULONG needed = 0;
    const ULONG size = static_cast<ULONG>(buffer.size() * sizeof buffer[0]);
    const LONG status = query(16, buffer.data(), size, &needed);
    if (status == 0) {
      const auto* table = reinterpret_cast<const HandleTable*>(buffer.data());
      long n = 0;
      for (ULONG i = 0; i < table->count; ++i)
        if (table->entries[i].ownerPid == static_cast<USHORT>(pid)) ++n;
      return n;
    }
    buffer.resize(buffer.size() * 4);  // STATUS_INFO_LENGTH_MISMATCH: grow and ask again
  }
  return -1;
}

struct WindowCount {
  DWORD pid;
  long n = 0;
};

BOOL CALLBACK CountChild(HWND, LPARAM p) {
  ++reinterpret_cast<WindowCount*>(p)->n;
  return TRUE;
}

BOOL CALLBACK CountTop(HWND w, LPARAM p) {
  auto* c = reinterpret_cast<WindowCount*>(p);
  DWORD owner = 0;
  ::GetWindowThreadProcessId(w, &owner);
  if (owner == c->pid) {
    ++c->n;
    ::EnumChildWindows(w, CountChild, p);
  }
  return TRUE;
}

long WindowsOf(DWORD pid) {
  WindowCount c{pid};
  ::EnumWindows(CountTop, reinterpret_cast<LPARAM>(&c));
  for (HWND w = ::FindWindowExW(HWND_MESSAGE, nullptr, nullptr, nullptr); w;
       w = ::FindWindowExW(HWND_MESSAGE, w, nullptr, nullptr)) {
    DWORD owner = 0;
    ::GetWindowThreadProcessId(w, &owner);
    if (owner == pid) ++c.n;
  }
  return c.n;
}

std::string GuiCount(HANDLE process, DWORD which) {
  ::SetLastError(0);
  const DWORD n = ::GetGuiResources(process, which);
  if (n == 0 && ::GetLastError() == ERROR_CALL_NOT_IMPLEMENTED) return "na";
  return std::to_string(n);
}

void Report(DWORD pid) {
  UniqueKernelHandle p(::OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, pid));
  if (!p) p.reset(::OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, pid));
  if (!p) {
    std::printf("counts pid=%lu error=open\n", pid);
    return;
  }
  DWORD handles = 0;
  long handleCount = ::GetProcessHandleCount(p.get(), &handles) && handles > 0 ? static_cast<long>(handles) : -1;
  if (handleCount < 0) handleCount = HandlesFromSystemTable(pid);
  PROCESS_MEMORY_COUNTERS_EX mem{};
  mem.cb = sizeof mem;
  ::GetProcessMemoryInfo(p.get(), reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&mem), sizeof mem);
  std::printf("counts pid=%lu handles=%ld windows=%ld gdi=%s user=%s peak_ws=%llu ws=%llu private=%llu\n", pid,
              handleCount, WindowsOf(pid), GuiCount(p.get(), GR_GDIOBJECTS).c_str(),
              GuiCount(p.get(), GR_USEROBJECTS).c_str(), static_cast<unsigned long long>(mem.PeakWorkingSetSize),
              static_cast<unsigned long long>(mem.WorkingSetSize), static_cast<unsigned long long>(mem.PrivateUsage));
}

}  // namespace

int main() {
  std::wstring exeName;
  if (!quorvane::e2e::Args("resource_counts").positional("exe name", exeName).parse()) return 1;
  const std::vector<DWORD> pids = ProcessesNamed(exeName.c_str());
  for (DWORD pid : pids) Report(pid);
  std::fflush(stdout);
  return pids.empty() ? 2 : 0;
}
