// implemented with the picture layer
