// Windows read as a screen reader reads them: a caption on two lines names
// its field on one; a name box beside a code says whose name it shows; a
// box, a radio and a table are announced by their own captions, not by a
// neighbour's.
#include "LeituraAcessivel.h"
#include "TestDb.h"

#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UFichaAtivColetiva.h"
#include "UFuncaoConfig.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QLineEdit>
#include <QPointer>

namespace {

QString S(const char* t) { return QString::fromUtf8(t); }

class NomesAcessiveisTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        ASSERT_TRUE(startModules());
        dmGeral->CodigoUsuario = S("1");
        dmConexao->CodigoUnidade = S("1");
        dmConexao->CodigoAlmoxarifado = S("1");
        dialogs->onUnscripted = [](const TDialogRequest&) {};
        TFuncaoConfig::ModalNaoBloqueia = true;
    }
    void TearDown() override
    {
        TFuncaoConfig::ModalNaoBloqueia = false;
        ShellTest::TearDown();
    }
    static QString nome(QWidget* w, QString* valor = nullptr)
    {
        QAccessibleInterface* i = QAccessible::queryAccessibleInterface(w);
        if (!i) return QString();
        if (valor) *valor = i->text(QAccessible::Value);
        return i->text(QAccessible::Name);
    }
};

} // namespace

TEST_F(NomesAcessiveisTest, FieldsAreNamedOnOneLineAndNameBoxesSayWhoseNameTheyShow)
{
    struct Campo {
        const char* janela;
        const char* campo;
        const char* nome;
    };
    const Campo campos[] = {
        {"FrmDistribMedic", "dbedtCodMedicoFora", "Médico Fora do Município"},
        {"frmConsultaMedica", "edtNomeDoutor", "Nome do médico"},
    };
    for (const Campo& c : campos) {
        SCOPED_TRACE(std::string(c.janela) + "." + c.campo);
        QPointer<QWidget> w = TFuncaoConfig::CriaForm(S(c.janela), false, true, 1);
        ASSERT_TRUE(w);
        w->show();
        QCoreApplication::processEvents();
        auto* campo = w->findChild<QWidget*>(S(c.campo));
        ASSERT_NE(campo, nullptr);
        EXPECT_EQ(nome(campo).toStdString(), c.nome);
        w->close();
        delete w.data();
        QCoreApplication::processEvents();
    }
}

// The collective activity's participants: the assessment box over the
// participants grid, the patient radio beside the patient's caption, the
// members panel's tick-all box over its grid. Each is read by what it
// shows, the grids by their boxes' titles, and the whole window reads clean.
TEST_F(NomesAcessiveisTest, TheCollectiveActivityBoxesRadiosAndGridsAreAnnouncedByTheirOwnCaptions)
{
    for (const char* s : {"INSERT INTO UPS (COD, NFAN, RAZAO, CODCNES, ATIVO) VALUES (1, 'UBS CENTRO', 'UNIDADE CENTRO', '1234567', 'S')",
                          "INSERT INTO PACIENTES (CODI_PACIENTES, NOME_PACIENTES, ATIVO) VALUES (7, 'MARIA DA SILVA', 'S')",
                          "INSERT INTO PAC_GRUPO (COD, NOME, ATIVO) VALUES (3, 'HIPERTENSOS', 'S')",
                          "INSERT INTO PACIENTE_GRUPO (COD_PACIENTE_GRUPO, COD_GRUPO, COD_PACIENTE) VALUES (1, 3, 7)",
                          "UPDATE CONFIG SET integracao_esus_versao_api = '2.0'"})
        db.execute(QString::fromUtf8(s));
    dmConexao->AbreCboEsus();
    auto f = std::make_unique<TfrmFichaAtivColetiva>();
    f->FormStyle = TfrmCustomBase::fsNormal;
    f->resize(1000, 700);
    f->show();
    f->pgcFicha->setCurrentWidget(f->tabParticipantes);
    QCoreApplication::processEvents();
    struct Caso {
        QWidget* campo;
        const char* nome;
    };
    auto confere = [&](std::initializer_list<Caso> casos) {
        for (const Caso& c : casos)
            EXPECT_EQ(LeituraAcessivel::legivel(nome(c.campo)).toStdString(), c.nome) << c.campo->objectName().toStdString();
        QStringList faltas = LeituraAcessivel::faltasDaJanela(f.get()).values();
        faltas.sort();
        EXPECT_TRUE(faltas.isEmpty()) << faltas.join(QLatin1Char('\n')).toStdString();
    };
    confere({{f->chkAvaliacaoAlterada, "Avaliação Alterada"},
             {f->grdParticipantes, "Participantes"},
             {f->rbPaciente, "Paciente"},
             {f->rbGrupo, "Grupo"},
             {f->chkCessouFumar, "Cessou Hábito de Fumar"}});
    EXPECT_EQ(nome(f->edtCodPaciente).toStdString(), "Paciente (código)");

    // The members panel opens over the tabs once the window is shown.
    f->rbGrupo->click();
    f->PesquisaGrupo(3);
    f->btnAdicionaParticipante->click();
    ASSERT_TRUE(f->pnlMembros->isVisible());
    QCoreApplication::processEvents();
    confere({{f->chkMarcaTodos, "Marca/Desmarca todos"},
             {f->grdMembros, "Selecione os membros do grupo que participaram da atividade"}});
}
