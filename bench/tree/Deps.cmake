set(BENCH_DEPS vu_tree Qt6::Widgets)
