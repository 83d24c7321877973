// The exit, transfer, material dispensing and initial load tests' pharmacy:
// the dispensing fixture's warehouse, patients and medicines, a second
// warehouse, requesting bodies, kinds of exit and materials.
#pragma once

#include "DistribuicaoFixture.h"
#include "USaidaEstoque.h"

#include <QComboBox>
#include <QPushButton>
#include <QCoreApplication>

namespace Saidas {

using namespace Farmacia;

inline const QDate Validade = QDate::currentDate().addYears(1);

inline void cria(DbConnection& db)
{
    Farmacia::cria(db);
    const auto x = [&](const QString& sql, const QVariantList& p = {}) { db.execute(sql, p); };
    x(QStringLiteral("INSERT INTO ALMOXARIFADOS (CODI_ALMOXARIFADO, NOME_ALMOXARIFADO) VALUES (2, 'Posto Norte')"));
    x(QStringLiteral("INSERT INTO ORGAOREQ (COD, NOME) VALUES (40, 'SECRETARIA DE EDUCACAO')"));
    x(QStringLiteral("INSERT INTO TIPO_SAIDA_ESTOQUE (COD, DESCRICAO, ATIVO) VALUES (1, 'Consumo interno', 'S')"));
    x(QStringLiteral("INSERT INTO TIPO_SAIDA_ESTOQUE (COD, DESCRICAO, ATIVO) VALUES (2, 'Perda', 'N')"));
    x(QStringLiteral("INSERT INTO MATERIAL (COD, NOME, NOMEABR, ATIVO) VALUES (50, 'Luva de procedimento', 'LUVA', 1)"));
    x(QStringLiteral("INSERT INTO MATERIAL (COD, NOME, NOMEABR, ATIVO) VALUES (51, 'Seringa 5ml', 'SERINGA', 0)"));
    x(QStringLiteral("INSERT INTO MATERIAL (COD, NOME, NOMEABR, ATIVO) VALUES (52, 'Gaze esteril', 'GAZE', 1)"));
}

// A material batch of the initial load, with its balance in warehouse 1.
inline void loteMat(DbConnection& db, int item, const QString& lote, const QDate& validade, int qt)
{
    db.execute(QStringLiteral("INSERT INTO IMPL2 (CODIMPL, CODPECA, QUANT, VALID, LOTE) VALUES (1, ?, ?, ?, ?)"),
               {item, qt, validade, lote});
    db.execute(QStringLiteral("INSERT INTO ESTMAT (COD, LOTE, VALID, ALMO, QT, USU) VALUES (?, ?, ?, 1, ?, 1)"),
               {item, lote, validade, qt});
}

inline int saldoMat(DbConnection& db, int item, const QString& lote, int almo = 1)
{
    return db.selectValue(QStringLiteral("SELECT COALESCE(SUM(QT), -1) FROM ESTMAT WHERE COD = ? AND LOTE = ? AND ALMO = ?"),
                          {item, lote, almo})
        .toInt();
}

inline int saldoMed(DbConnection& db, int item, const QString& lote, int almo = 1)
{
    return db.selectValue(QStringLiteral("SELECT COALESCE(SUM(QT), -1) FROM ESTMED WHERE COD = ? AND LOTE = ? AND ALMO = ?"),
                          {item, lote, almo})
        .toInt();
}

inline QString dia(const QDate& d) { return d.toString(QStringLiteral("dd/MM/yyyy")); }

// The header of an exit as typed: the requesting body and, for medicines, the
// kind of exit (tipo < 0: none chosen).
inline void cabecalho(TfrmSaidaEstoque* f, const QString& orgao = QStringLiteral("40"), int tipo = 0)
{
    digita(f->dbedtCodOrgao, orgao);
    f->dbedtCodOrgaoExit();
    if (f->Tipo.Medicamento && tipo >= 0) {
        f->cmbTipoSaida->setCurrentIndex(tipo);
        Q_EMIT f->cmbTipoSaida->activated(tipo);
    }
}

// One item of an exit as typed, then "+".
inline void item(TfrmSaidaEstoque* f, const QString& cod, const QString& validade, const QString& lote, const QString& quant)
{
    f->edtCodPeca->setText(cod);
    f->edtCodPecaExit();
    f->edtValidade->setText(validade);
    f->edtLote->setText(lote);
    f->edtQuant->setText(quant);
    f->btnMaisClick();
}

class SaidaTestBase : public JanelaEstoqueTest {
protected:
    void SetUp() override
    {
        JanelaEstoqueTest::SetUp();
        if (HasFatalFailure()) return;
        dmConexao->PrefeituraNome = QStringLiteral("PREFEITURA DE TESTE");
        dmConexao->NomeUsuario = QStringLiteral("MASTER");
        cria(db);
    }
    template <class T>
    static T* mostra(std::unique_ptr<T>& f) { return Farmacia::abre(f); }
    QString shown() const { return dialogs->texts().join(QLatin1Char('|')); }
};

} // namespace Saidas
