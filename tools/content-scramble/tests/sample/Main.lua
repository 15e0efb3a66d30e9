print("xin chào")
