# SPDX-License-Identifier: MIT
# Cross-building for Debian's armhf with its cross compiler
# (g++-arm-linux-gnueabihf); the libraries come from the armhf packages of
# the same machine (dpkg --add-architecture armhf), found in their multiarch
# directories.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR arm)
set(CMAKE_CXX_COMPILER arm-linux-gnueabihf-g++)
set(CMAKE_LIBRARY_ARCHITECTURE arm-linux-gnueabihf)
