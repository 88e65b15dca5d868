// implemented by the engine work
