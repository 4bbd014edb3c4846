#pragma once
// The number of heap allocations (every operator new) this benchmark program has made so far.
// TweenBench.cpp replaces the global operator new for the whole program and keeps the count.
long AllocationCount();
