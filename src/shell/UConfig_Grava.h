// Parameter seeding at login: every missing named parameter (CONFIG_AUX) is
// inserted with its default, group and description, and every user without
// a per-user switch (USUARIOSCONF) gets one from the older columns of
// USUARIOS. Rows that exist are never changed.
#pragma once

#include <QString>
#include <QVariant>

// Called by the login in this order. A failed insertion shows its message
// and ends in a silent abort.
void SemeiaParametrosFlag();
void SemeiaParametrosDias();
void SemeiaParametrosValor();
void SemeiaConfigUsuarios();

// One CONFIG_AUX row of the kind set by the last Semeia routine, inserted
// only when no row has that CAMPO in any letter case. Days -1 and a null
// flag or value are written as null.
void GravaConfigAux(int grupo, int dias, const QString& campo, const QString& descricao, const QString& flag,
                    const QString& valor);
// The switch for every user still without it (in any letter case);
// quantity -1 is null.
void GravaConfigUsuario(const QString& campo, const QString& padrao, const QString& colunaOrigem, int qtd);

// The spelling a CONFIG_AUX parameter is seeded with, for its name in any
// letter case; "" when the seeding has no such parameter.
QString NomeSemeadoConfigAux(const QString& campo);
// The same for a per-user switch of USUARIOSCONF.
QString NomeSemeadoConfigUsuario(const QString& campo);

// Group numbers 1 to 9; any other number gives "".
QString NomeGrupoConfig(int grupo);
// The flag a user gets: the default without a source column; for
// "Impress_Recepcao" "S" when IMPFAA is not 0; else the column's value, "N"
// when it is empty.
QString ValorConfigUsuario(const QString& campo, const QString& padrao, const QString& colunaOrigem,
                           const QVariant& valorOrigem);
