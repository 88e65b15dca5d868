// platform tests
