# SPDX-License-Identifier: MIT
# Type hints of the module dimen.
import os
from typing import Dict, Iterable, Literal, Mapping, Optional, Sequence, Tuple, Union

import numpy as np
import numpy.typing as npt

ImageLike = Union[npt.NDArray[np.uint8], npt.NDArray[np.uint16], str, bytes, "os.PathLike[str]"]
Limits = Optional[Tuple[Optional[int], Optional[int]]]
Gray = Union[Tuple[int, int], Literal["auto", "auto-dark"]]

MEASURES: Tuple[str, ...]

class Result(Dict[str, np.ndarray]):
    width: int
    height: int
    um_per_pixel: Optional[float]
    gray_window: Tuple[int, int]
    threshold: Optional[int]

def segment(
    image: ImageLike,
    gray: Gray = ...,
    area: Limits = ...,
    perimeter: Limits = ...,
    measure: Union[None, Literal["all"], str, Iterable[str]] = ...,
    exclude_edges: bool = ...,
    um_per_pixel: Optional[float] = ...,
    threads: Optional[int] = ...,
) -> Result: ...
def summary(
    result: Mapping[str, np.ndarray], pixels: Optional[int] = ..., um_per_pixel: Optional[float] = ...
) -> Dict[str, Union[int, float]]: ...
def labels(
    image: ImageLike,
    gray: Gray = ...,
    area: Limits = ...,
    perimeter: Limits = ...,
    exclude_edges: bool = ...,
    threads: Optional[int] = ...,
) -> npt.NDArray[np.int32]: ...
def outlines(
    image: ImageLike,
    gray: Gray = ...,
    area: Limits = ...,
    perimeter: Limits = ...,
    exclude_edges: bool = ...,
    threads: Optional[int] = ...,
) -> Dict[int, npt.NDArray[np.int32]]: ...
def read_image(path: Union[str, bytes, "os.PathLike[str]"]) -> Tuple[np.ndarray, Optional[float]]: ...
def read_measurement(path: Union[str, bytes, "os.PathLike[str]"]) -> Dict[str, object]: ...
def write_measurement(
    path: Union[str, bytes, "os.PathLike[str]"],
    image: ImageLike,
    params: Optional[Mapping[str, Tuple[int, int]]] = ...,
    tangents: Iterable[Tuple[int, int]] = ...,
    chains: Iterable[Sequence[Tuple[int, int]]] = ...,
    um_per_pixel: Optional[float] = ...,
) -> Tuple[int, int]: ...
def tangents(
    image: ImageLike, i: int, j: int, gray: Tuple[int, int] = ..., area: Limits = ..., perimeter: Limits = ...
) -> Dict[str, npt.NDArray[np.int64]]: ...
def chain(
    image: ImageLike,
    points: Iterable[Tuple[int, int]],
    unit: Literal["um", "mm", "cm", "m"] = ...,
    gray: Tuple[int, int] = ...,
    area: Limits = ...,
    perimeter: Limits = ...,
    um_per_pixel: Optional[float] = ...,
) -> Dict[str, object]: ...
