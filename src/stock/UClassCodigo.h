// Structured codes of the classification trees (medicine classes, material
// classes, physical locations): the edit mask of CONFIG, the code as stored
// (the typed characters without the mask's separators) and the rules that
// keep the tree sound. Pure functions: the rows of the tree are given.
#pragma once

#include <QList>
#include <QString>

enum class TMembroClasse { Medicamento, Material, LocalFisico };

// One entry of a tree as the rules read it. Tipo: 0 analytic, 1 synthetic,
// -1 none.
struct TContaEstrut {
    int CodRed = 0;
    QString Codigo;
    int Tipo = -1;
};

namespace ClassCodigo {
// The code with a "." inserted at every position of the mask that holds one
// (at the end when the code is shorter), trailing blanks and dots removed.
QString Pontuado(const QString& mascara, const QString& codigo);
// The code of the level above: all levels of the dotted code but the last,
// joined; the code itself when it has one level.
QString Pai(const QString& mascara, const QString& codigo);
// The parent followed by the rest of the mask's placeholders ("#" as "0").
QString PaiPreenchido(const QString& mascara, const QString& pai);
// The Qt input mask of a mask in the customary notation ("0" a required
// digit, "9" an optional digit, "#" an optional digit or sign, "." literal);
// blanks show as "_".
QString MascaraEdicao(const QString& mascara);
// The stored code of what an edit with that mask shows: the typed
// characters without separators, inner blanks kept, trailing blanks cut.
QString CodigoDoTexto(const QString& mascara, const QString& texto);
// The edit text (separators in place, blanks for missing positions) of a stored code.
QString TextoDoCodigo(const QString& mascara, const QString& codigo);

// True when a level of the stored code is only partly typed (a blank inside
// it, or the last typed level shorter than the mask's): the levels are told
// apart by their positions, so such a code cannot take its place in the tree.
bool NivelIncompleto(const QString& mascara, const QString& codigo);

// The first rule the entry breaks, as the message to show; empty when it is
// accepted. codigo is the code as typed (no separators), codRed and tipo the
// entry's own; contas the other rows of the tree (the entry itself may be
// among them: it is told apart by its CODRED).
QString Valida(TMembroClasse membro, const QString& mascara, const QString& codigo, int codRed, int tipo,
               const QList<TContaEstrut>& contas);
} // namespace ClassCodigo
