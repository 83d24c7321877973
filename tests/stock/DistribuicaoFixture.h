// A small pharmacy for the dispensing tests: one warehouse, patients,
// professionals, medicines and their lots brought in by an initial load.
#pragma once

#include "TestDb.h"

#include "DataSet.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UDateEdit.h"
#include "UDistribMedic.h"
#include "UEstoque_Insuficiente.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDate>
#include <QLineEdit>

#include <memory>

namespace Farmacia {

inline QDate hoje() { return QDate::currentDate(); }

// Patients 10 (active), 11 (deceased), 12 (inactive); professional 20 a
// doctor, 21 a nurse; medicines 5 DIPIRONA (lots L1 3 units, L2 and L3 later),
// 6 CLONAZEPAM (psychotropic), 7 HORUS without CATMAT.
inline void cria(DbConnection& db)
{
    const auto x = [&](const QString& sql, const QVariantList& p = {}) { db.execute(sql, p); };
    x(QStringLiteral("INSERT INTO ALMOXARIFADOS (CODI_ALMOXARIFADO, NOME_ALMOXARIFADO) VALUES (1, 'Central')"));
    x(QStringLiteral("INSERT INTO PACIENTES (CODI_PACIENTES, NOME_PACIENTES, ATIVO, FALECIDO, NASC_PACIENTES, NSUS) "
                     "VALUES (10, 'MARIA DA SILVA', 'S', 'N', '1980-05-01', '898001234567890')"));
    x(QStringLiteral("INSERT INTO PACIENTES (CODI_PACIENTES, NOME_PACIENTES, ATIVO, FALECIDO) VALUES (11, 'JOSE FALECIDO', 'S', 'S')"));
    x(QStringLiteral("INSERT INTO PACIENTES (CODI_PACIENTES, NOME_PACIENTES, ATIVO, FALECIDO) VALUES (12, 'ANA INATIVA', 'N', 'N')"));
    x(QStringLiteral("INSERT INTO CBO (CODIGO, DESCRICAO, MEDICO) VALUES ('225125', 'MEDICO CLINICO', 1)"));
    x(QStringLiteral("INSERT INTO CBO (CODIGO, DESCRICAO, MEDICO) VALUES ('223505', 'ENFERMEIRO', 0)"));
    x(QStringLiteral("INSERT INTO FUNCIONARIOS (COD, NOME, ATIVO) VALUES (20, 'DR HOUSE', 'S')"));
    x(QStringLiteral("INSERT INTO FUNCIONARIOS (COD, NOME, ATIVO) VALUES (21, 'ENF NINA', 'S')"));
    x(QStringLiteral("INSERT INTO FUNCESP (CODFUNC, CODESP, UNID, CBO, ATIVO) VALUES (20, 1, 1, '225125', 'S')"));
    x(QStringLiteral("INSERT INTO FUNCESP (CODFUNC, CODESP, UNID, CBO, ATIVO) VALUES (21, 1, 1, '223505', 'S')"));
    x(QStringLiteral("INSERT INTO TAB_TIPO (COD, NOME) VALUES (990, 'TIPO_MEDIC_TESTE')"));
    x(QStringLiteral("INSERT INTO TAB_NOME (SEQ, COD, NOME, TAB_TIPO_COD, USUARIO_COD) VALUES (901, 1, 'Psicotrópico', 990, 1)"));
    x(QStringLiteral("INSERT INTO MEDIC (COD, NOME, NOMEABR, ATIVO, MIP) VALUES (5, 'Dipirona 500mg', 'DIPIRONA', 1, 'S')"));
    x(QStringLiteral("INSERT INTO MEDIC (COD, NOME, NOMEABR, ATIVO, COD_TIPO_MEDICAMENTO) VALUES (6, 'Clonazepam', 'CLONAZEPAM', 1, 901)"));
    x(QStringLiteral("INSERT INTO MEDIC (COD, NOME, NOMEABR, ATIVO, ENVIADO_HORUS, TIPO_PRODUTO) VALUES (7, 'Insulina', 'INSULINA', 1, 'S', 'B')"));
    x(QStringLiteral("INSERT INTO TPRECMEDICA (COD, NOME, ORDEM, RECEITA) VALUES (1, 'Simples', 1, 'N')"));
    x(QStringLiteral("INSERT INTO TPRECMEDICA (COD, NOME, ORDEM, RECEITA) VALUES (2, 'Controlada', 2, 'S')"));
    // The initial load brought every lot in a month ago.
    x(QStringLiteral("INSERT INTO IMPL (COD, DATA, ALMO, TIPOP) VALUES (1, ?, 1, 'Medicamento')"), {hoje().addDays(-30)});
}

// One lot of the initial load, with its balance.
inline void lote(DbConnection& db, int item, const QString& lote, const QDate& validade, int qt)
{
    db.execute(QStringLiteral("INSERT INTO IMPL2 (CODIMPL, CODPECA, QUANT, VALID, LOTE) VALUES (1, ?, ?, ?, ?)"),
               {item, qt, validade, lote});
    db.execute(QStringLiteral("INSERT INTO ESTMED (COD, LOTE, VALID, ALMO, QT, USU) VALUES (?, ?, ?, 1, ?, 1)"),
               {item, lote, validade, qt});
}

inline void parametro(DbConnection& db, const QString& campo, const QString& flag, int dias = 0)
{
    db.execute(QStringLiteral("UPDATE OR INSERT INTO CONFIG_AUX (COD, CAMPO, TIPO, FLAG, DIAS) VALUES "
                              "((SELECT COALESCE(MAX(COD), 0) + 1 FROM CONFIG_AUX), ?, 'F', ?, ?) MATCHING (CAMPO)"),
               {campo, flag, dias});
}

inline int saldo(DbConnection& db, int item, const QString& lote)
{
    return db.selectValue(QStringLiteral("SELECT QT FROM ESTMED WHERE COD = ? AND LOTE = ? AND ALMO = 1"), {item, lote}).toInt();
}

// As a user types: the text, then the edit's binding hears it.
inline void digita(QLineEdit* e, const QString& texto)
{
    e->setText(texto);
    Q_EMIT e->textEdited(texto);
}

// A window of the tests: a plain top-level window, shown and made active, kept
// in f until the test resets it.
template <class T>
T* abre(std::unique_ptr<T>& f)
{
    f = std::make_unique<T>();
    f->FormStyle = TfrmCustomBase::fsNormal;
    f->show();
    QApplication::setActiveWindow(f.get());
    return f.get();
}

// The session of the tests: administrator, warehouse 1, today.
inline void sessao()
{
    dmGeral->CodigoUsuario = QStringLiteral("1");
    dmGeral->DataSessao = hoje();
    dmConexao->CodigoAlmoxarifado = QStringLiteral("1");
    dmConexao->NomeAlmoxarifado = QStringLiteral("Central");
    dmConexao->AlmoxarifadosPermitidos = QStringLiteral("(1)");
}

// A test of stock windows: the modules started and the test session; at the
// end the windows the test kept are closed (fecha) before the deferred
// deletions run.
class JanelaEstoqueTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        ASSERT_TRUE(startModules());
        sessao();
    }
    void TearDown() override
    {
        fecha();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ShellTest::TearDown();
    }
    virtual void fecha() {}
};

// A new dispensing for patient with one item: medicine, lot chosen by the
// window, quantity.
inline void preenche(TfrmDistribMedic* f, const QString& paciente)
{
    digita(f->dbedtCodPac, paciente);
    f->dbedtCodPacExit();
}

inline void item(TfrmDistribMedic* f, const QString& medicamento, const QString& quantidade, const QString& lote = QString(),
                 const QDate& validade = QDate())
{
    f->edtCodMedic->setText(medicamento);
    f->edtCodMedicExit();
    if (!lote.isEmpty()) {
        f->edtLote->setText(lote);
        f->edtDtValidade->setText(validade.toString(QStringLiteral("dd/MM/yyyy")));
    } else {
        f->edtValidadeEnter();
    }
    f->edtQuant->setText(quantidade);
    f->btnMaisClick();
}

} // namespace Farmacia
