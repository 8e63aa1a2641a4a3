set(BENCH_DEPS vu_containers)
