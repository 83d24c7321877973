// The consultation window on a fresh database: a patient, a professional of
// unit 1, an FAA (100) and the prescription types and medicines the tabs use.
#pragma once

#include "TestDb.h"

#include "UConsultaMedica.h"
#include "UDMConexao.h"
#include "UDMGeral.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>

class ConsultaJanelaTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        ASSERT_TRUE(startModules());
        dmGeral->CodigoUsuario = QStringLiteral("1");
        dmConexao->CodigoUnidade = QStringLiteral("1");
        dmConexao->LogAtivo = true;
        dialogs->onUnscripted = [](const TDialogRequest& r) {
            ADD_FAILURE() << "Unscripted dialog: " << r.text.toStdString();
        };
        hoje = dmGeral->DataSessao;
        db.execute(QStringLiteral("INSERT INTO PACIENTES (CODI_PACIENTES, NOME_PACIENTES, SEXO_PACIENTES, NASC_PACIENTES) "
                                  "VALUES (1, 'ANA DA SILVA LIMA', 'F', '1980-05-10')"));
        db.execute(QStringLiteral("INSERT INTO FUNCIONARIOS (COD, NOME, ATIVO) VALUES (50, 'DR PAULO', 'S')"));
        db.execute(QStringLiteral("INSERT INTO FUNCESP (CODFUNC, CODESP, UNID, CBO, ATIVO, REG, ORGAO) "
                                  "VALUES (50, 1, 1, '225125', 'S', '12345', 'CRM')"));
        db.execute(QStringLiteral("INSERT INTO USUARIOSFUNC (FUNCIONARIO, USUARIO) VALUES (50, 1)"));
        db.execute(QStringLiteral("INSERT INTO ATENDNOVO (COD, PAC, DATA, UNID, MED, MOT, FINALIZADO) "
                                  "VALUES (100, 1, ?, 1, 50, 'DOR', 'N')"),
                   {hoje});
        const QList<std::tuple<int, const char*, const char*, QVariant>> tipos = {
            {1, "SIMPLES", "N", QStringLiteral("1")},  {2, "CONTROLADA", "S", QStringLiteral("2")},
            {5, "GERADOR S", "N", QStringLiteral("5")}, {6, "GERADOR C", "S", QStringLiteral("6")},
            {7, "SEM MODELO", "N", QVariant()}};
        for (const auto& [cod, nome, controle, modelo] : tipos)
            db.execute(QStringLiteral("INSERT INTO TPRECMEDICA (COD, NOME, CONTROLE_ESPECIAL, MODELO) VALUES (?, ?, ?, ?)"),
                       {cod, QString::fromLatin1(nome), QString::fromLatin1(controle), modelo});
        const QList<std::tuple<int, const char*, QVariant>> medicamentos = {
            {10, "DIAZEPAM", QStringLiteral("C1")}, {11, "FLUOXETINA", QStringLiteral("c1")},
            {12, "SERTRALINA", QStringLiteral("C1")}, {13, "AMITRIPTILINA", QStringLiteral("C1")},
            {20, "DIPIRONA", QVariant()}};
        for (const auto& [cod, nome, lista] : medicamentos)
            db.execute(QStringLiteral("INSERT INTO MEDIC (COD, NOME, NOMEABR, TPSUBSTANCIA, VACINA) VALUES (?, ?, ?, ?, 0)"),
                       {cod, QString::fromLatin1(nome), QString::fromLatin1(nome), lista});
        db.execute(QStringLiteral("ALTER SEQUENCE GEN_CONSULTANOVO RESTART WITH 9"));
    }
    void TearDown() override
    {
        form.reset();
        ShellTest::TearDown();
    }
    // The window with professional 50 and a new consultation (10) for FAA 100.
    TfrmConsultaMedica* abre()
    {
        form = std::make_unique<TfrmConsultaMedica>();
        form->FormStyle = TfrmCustomBase::fsNormal;
        form->show();
        QApplication::setActiveWindow(form.get());
        form->edtCodDoutor->setText(QStringLiteral("50"));
        form->edtCodDoutorExit();
        form->edtCodFAA->setText(QStringLiteral("100"));
        form->edtCodFAAExit();
        return form.get();
    }
    static QString data(const QDate& d) { return d.toString(QStringLiteral("dd/MM/yyyy")); }
    // A prescription of the type through the editor.
    void receita(int tipo, const QDate& retirada, const QString& qtd = QStringLiteral("1"),
                 const QString& validade = QStringLiteral("30"))
    {
        form->edtTpRec->setText(QString::number(tipo));
        form->edtTpRecExit();
        form->edtDtElab->setText(data(hoje));
        form->edtDtRetir->setText(retirada.isValid() ? data(retirada) : QString());
        form->edtValidade->setText(validade);
        form->edtQtdRec->setText(qtd);
        form->btnInclReceitaClick();
    }
    // Chooses the prescription of the chooser whose text starts with the prefix.
    void escolheReceita(const QString& prefixo)
    {
        for (int i = 0; i < form->cboxReceita->count(); ++i)
            if (form->cboxReceita->itemText(i).startsWith(prefixo)) {
                form->cboxReceita->setCurrentIndex(i);
                form->cboxReceitaClick();
                return;
            }
        ADD_FAILURE() << "no prescription " << prefixo.toStdString();
    }
    void medicamento(int cod, const QString& qt = QStringLiteral("1"), const QString& poso = QStringLiteral("1 cp"))
    {
        form->edtCodMedRec->setText(QString::number(cod));
        form->edtQtdMedic->setText(qt);
        form->edtPosologia->setText(poso);
        form->btnInclMedicClick();
    }
    int conta(const QString& sql, const QVariantList& p = {}) { return db.selectValue(sql, p).toInt(); }
    QDate hoje;
    std::unique_ptr<TfrmConsultaMedica> form;
};
