set(BENCH_DEPS vu_pack_controls)
