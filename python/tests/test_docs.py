# SPDX-License-Identifier: MIT
# The type stub names every public function with the module's parameters, and the
# docstrings read as the manual's description of the command line.
import ast
import re
import inspect
import os

import dimen


def stub_functions():
    path = os.path.join(os.path.dirname(dimen.__file__), "__init__.pyi")
    tree = ast.parse(open(path).read())
    return {n.name: [a.arg for a in n.args.args] for n in tree.body if isinstance(n, ast.FunctionDef)}


def test_the_stub_has_every_public_function_with_its_parameters():
    stub = stub_functions()
    public = [name for name in dimen.__all__ if inspect.isfunction(getattr(dimen, name))]
    assert sorted(stub) == sorted(public)
    for name in public:
        assert stub[name] == list(inspect.signature(getattr(dimen, name)).parameters), name


def test_help_reads_as_the_manual():
    text = inspect.getdoc(dimen.segment)
    for phrase in ("0.3 R + 0.59 G + 0.11 B", "8-connected", "Otsu's threshold", "exclude_edges", "centre_row",
                   "ValueError", "OSError", "MemoryError", "1e6 / round(1e6 /"):
        assert phrase in text, phrase
    for name in dimen.__all__:
        assert inspect.getdoc(getattr(dimen, name)), name
    assert set(dimen.MEASURES) <= set(re.findall(r"[a-z_]+", text))
