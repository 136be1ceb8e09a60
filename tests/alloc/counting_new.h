#pragma once
// Every global operator new of this test program is counted.
namespace quorvane::testing {
long AllocationCount();
}
