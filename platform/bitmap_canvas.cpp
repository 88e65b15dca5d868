// implemented with the command-line tool
