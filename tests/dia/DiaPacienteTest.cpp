// A patient's whole day on a database made by the creation program, as a
// new installation meets it: the administrator logs in, completes an
// occupation and registers a doctor with it, registers a patient, receives
// him, triages him, consults him with a prescription and dispenses it from
// stock brought in by an entry; the FAA sheet, the prescription and the
// dispensing receipt come out as PDF files with his name.
#include "NoDia.h"
#include "TestDb.h"

#include "ReportDocument.h"
#include "ReportExport.h"
#include "ReportPreview.h"
#include "UAtividProfiss.h"
#include "UCadPac_Simpl.h"
#include "UCad_Nome.h"
#include "UCadastroCBO.h"
#include "UConsultaMedica.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UDistribMedic.h"
#include "UEntradasMedicamento.h"
#include "UImprimeFAA.h"
#include "ULogin.h"
#include "URecepcao.h"
#include "UServidor.h"
#include "UTriagem.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QTableView>

#include <memory>

namespace {

QString S(const char* t) { return QString::fromUtf8(t); }
QString dia(const QDate& d) { return d.toString(S("dd/MM/yyyy")); }

const QString kSenha = S("Segredo do dia");
const QString kPaciente = S("JOAO PEDRO DA SILVA");

class DiaPacienteTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        // The template databases of the other tests are left aside: this day
        // runs on what the creation program makes.
        db.close();
        const QString pasta = dir->path() + S("/instalacao");
        mainFile = pasta + S("/MORVEXA.FDB");
        logFile = pasta + S("/QuorinLOG.FDB");
        QProcess p;
        p.start(QCoreApplication::applicationDirPath() + S("/morvexa-criabanco"),
                {S("--banco"), mainFile, S("--log"), logFile, S("--senha-master-stdin"), S("--unidade"), S("UBS Vale Verde"),
                 S("--prefeitura"), S("Prefeitura Municipal de Vale Verde"), S("--municipio"),
                 S("4106902;Vale Verde;80010-000")});
        ASSERT_TRUE(p.waitForStarted(30000));
        p.write((kSenha + QLatin1Char('\n')).toUtf8());
        p.closeWriteChannel();
        ASSERT_TRUE(p.waitForFinished(300000));
        ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
        db.open(TestDb::params(mainFile));
        writeIni({S("database=") + mainFile, S("databLOG=") + logFile, S("database_port=3050")});
        ASSERT_TRUE(startModules());
        dialogs->onUnscripted = [](const TDialogRequest& r) {
            ADD_FAILURE() << "Unscripted dialog: [" << r.caption.toStdString() << "] " << r.text.toStdString();
        };
    }
    void TearDown() override
    {
        janelas.clear();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ShellTest::TearDown();
    }
    // A window of the day, shown and made active; closed at the end.
    template <class T>
    T* abre()
    {
        auto* f = new T;
        janelas.emplace_back(f);
        f->FormStyle = TfrmCustomBase::fsNormal;
        f->show();
        QApplication::setActiveWindow(f);
        QCoreApplication::processEvents();
        return f;
    }
    static void digita(QLineEdit* e, const QString& texto)
    {
        e->setFocus(Qt::TabFocusReason);
        e->setText(texto);
        Q_EMIT e->textEdited(texto);
    }
    static void escolhe(QComboBox* c, const QString& texto)
    {
        c->setCurrentIndex(c->findText(texto));
        Q_EMIT c->activated(c->currentIndex());
    }
    QVariant valor(const QString& sql, const QVariantList& p = {}) { return db.selectValue(sql, p); }
    QString mostrado() const { return dialogs->texts().join(QLatin1Char('|')); }
    // The document as a PDF file and the text that pdftotext reads back from it.
    QString pdf(const TReportDocumentPtr& doc, const QString& nome)
    {
        if (!doc) return QString();
        const QString arquivo = dir->filePath(nome + S(".pdf"));
        QString erro;
        EXPECT_TRUE(TReportExport::Pdf(*doc, arquivo, &erro)) << erro.toStdString();
        QProcess p;
        p.start(S("pdftotext"), {S("-layout"), arquivo, S("-")});
        if (!p.waitForFinished(60000)) return QString();
        return QString::fromUtf8(p.readAllStandardOutput());
    }
    std::vector<std::unique_ptr<QWidget>> janelas;
};

} // namespace

TEST_F(DiaPacienteTest, APatientIsReceivedTriagedConsultedAndGetsHisMedicine)
{
    // Today, at a morning hour: a run that crossed midnight had the reception
    // tell of the new day between the login and the first attendance.
    if (!NoDia(QDateTime(QDate::currentDate(), QTime(9, 0)))) return;
    const QDate hoje = QDate::currentDate();
    // What comes from outside this day: the national procedure table's import
    // (two occupations, a procedure and its crossing), and the rows of the
    // registers the day does not drive (warehouse, supplier, medicine,
    // prescription type, neighbourhood and street).
    for (const char* sql :
         {"INSERT INTO CBO (CODIGO, DESCRICAO, MEDICO, AGENTE, ODONTO, DISTRIB, ATIVO, IMPORTADO_SIA) "
          "VALUES ('225125', 'MEDICO CLINICO', 0, 'N', 'N', 'N', 'S', 'S')",
          "INSERT INTO CBO (CODIGO, DESCRICAO, MEDICO, AGENTE, ODONTO, DISTRIB, ATIVO, IMPORTADO_SIA) "
          "VALUES ('223505', 'ENFERMEIRO', 0, 'N', 'N', 'N', 'S', 'S')",
          "INSERT INTO PROCEDNOVO (CODIGO, NOME, TPFINANC, ATIVO) VALUES ('0301010064', "
          "'CONSULTA MEDICA EM ATENCAO PRIMARIA', '01', 'S')",
          "INSERT INTO PROCEDREGISTRO (PROCEDNOVO, REGISTRO, INIC_VALID) VALUES ('0301010064', '02', '2000-01-01')",
          "INSERT INTO PROCEDNOVO_CBO (COD_CBO, PROCED_COD, ATIVO) VALUES ('225125', '0301010064', 'S')",
          "INSERT INTO ALMOXARIFADOS (CODI_ALMOXARIFADO, NOME_ALMOXARIFADO, TIPO) VALUES (1, 'FARMACIA CENTRAL', 'D')",
          "INSERT INTO FORNECEDORES (CODI_FORNECEDORES, NOME_FORNECEDORES, TIPO, DISTRIBUIDOR, CNPJ_FORNECEDORES) "
          "VALUES (1, 'DISTRIBUIDORA SAUDE', 'Farmacia', 'S', '12345678000195')",
          "INSERT INTO MEDIC (COD, NOME, NOMEABR, ATIVO, VACINA) VALUES (1, 'Amoxicilina 500mg', 'AMOXICILINA', 1, 0)",
          "INSERT INTO TPRECMEDICA (COD, NOME, ORDEM, RECEITA, CONTROLE_ESPECIAL, MODELO) "
          "VALUES (1, 'Simples', 1, 'N', 'N', '1')",
          "INSERT INTO BAIRROS (CODI_BAIRROS, NOME_BAIRROS, CODI_CIDADES) VALUES (1, 'CENTRO', '4106902')",
          "INSERT INTO RUAS (CODI_RUAS, NOME_RUAS) VALUES (1, 'RUA DAS FLORES')"})
        db.execute(S(sql));

    // Log in as the administrator, at the first unit and the warehouse.
    {
        auto login = std::make_unique<TfrmLogin>();
        login->show();
        login->edtUsuario->setText(S("MASTER"));
        login->edtUsuarioExit();
        login->cboxAlmox->setCurrentIndex(login->cboxAlmox->findData(S("1")));
        login->edtSenha->setText(kSenha);
        login->btnEntrarClick();
        ASSERT_FALSE(login->Cancelado) << mostrado().toStdString();
    }
    EXPECT_EQ(dmConexao->CodigoUnidade, S("1"));
    EXPECT_EQ(dmConexao->NomeUnidade, S("UBS VALE VERDE"));
    EXPECT_EQ(dmConexao->CodigoAlmoxarifado, S("1"));
    // The city hall row the creation made: report headers, municipality.
    EXPECT_EQ(dmConexao->PrefeituraNome, S("PREFEITURA MUNICIPAL DE VALE VERDE"));
    EXPECT_EQ(dmConexao->PrefeituraCidade, S("4106902"));
    EXPECT_EQ(dmConexao->PrefeituraUF, S("PR"));
    EXPECT_EQ(dmConexao->PrefeituraCEP, S("80010000"));

    // "Cadastros Diversos" shows every code list by its description, the
    // attendance character among them with the SUS values.
    {
        auto* f = abre<TfrmCad_Nome>();
        const QAbstractItemModel* m = f->grdTipo->model();
        ASSERT_GT(m->rowCount(), 10);
        QStringList descricoes;
        for (int r = 0; r < m->rowCount(); ++r) descricoes << m->data(m->index(r, 0)).toString();
        for (const QString& d : descricoes) EXPECT_FALSE(d.contains(QLatin1Char('_'))) << d.toStdString();
        EXPECT_TRUE(descricoes.contains(S("Caráter de Atendimento")));
        EXPECT_TRUE(descricoes.contains(S("Tipo de Atendimento")));
        ASSERT_TRUE(f->cdsTipo->Locate(S("NOME"), S("CARATER_ATENDIMENTO")));
        EXPECT_EQ(f->lblTitulo->text(), S("Caráter de Atendimento (6)"));
    }

    // The occupation brought by the procedure table gets its roles: a doctor
    // who consults and prescribes.
    {
        auto* f = abre<TFrmCadastroCBO>();
        digita(f->dbedtCodigo, S("225125"));
        f->dbedtCodigoExit();
        ASSERT_EQ(f->cdsCBO->FieldByName(S("CODIGO"))->AsString(), S("225125"));
        EXPECT_EQ(f->grdProcedimentos->model()->rowCount(), 1);
        f->dbchkMedico->click();
        f->dbchkDistrib->click();
        f->btnGravarClick();
        EXPECT_EQ(valor(S("SELECT MEDICO || DISTRIB FROM CBO WHERE CODIGO = '225125'")).toString(), S("1S"));
    }
    // The activity and the doctor, with his activity line and procedure.
    {
        auto* f = abre<TfrmAtividProfiss>();
        digita(f->dbedtNome, S("CLINICA GERAL"));
        f->btnGravarClick();
    }
    const qint64 especialidade = valor(S("SELECT COD FROM ATIVIDADESP WHERE NOME = 'CLINICA GERAL'")).toLongLong();
    ASSERT_GT(especialidade, 0) << mostrado().toStdString();
    // A professional of unit 1 with an activity line of that occupation and,
    // when given, a procedure ticked by default at reception.
    const auto profissional = [&](const QString& nome, const QString& cbo, const QString& proced) -> qint64 {
        auto* f = abre<TfrmServidor>();
        digita(f->dbedtNome, nome);
        f->edtCodUnid->setText(S("1"));
        f->edtCodEsp->setText(QString::number(especialidade));
        f->edtCBO->setText(cbo);
        f->edtCBOExit();
        f->edtCHAmb->setText(S("20"));
        f->btnMaisAtivClick();
        f->cbGradeEscala->setCurrentIndex(0);
        f->cbGradeEscalaChange();
        if (!proced.isEmpty()) {
            f->cbAtivProced->setCurrentIndex(0);
            f->edtProced->setText(proced);
            f->edtProcedExit();
            f->chkAutomatico->setChecked(true);
            f->btnMaisProcedClick();
        }
        f->btnGravarClick();
        const qint64 cod = valor(S("SELECT COD FROM FUNCIONARIOS WHERE NOME = ?"), {nome}).toLongLong();
        EXPECT_EQ(valor(S("SELECT CBO FROM FUNCESP WHERE CODFUNC = ? AND UNID = 1 AND ATIVO = 'S'"), {cod}).toString(), cbo)
            << mostrado().toStdString();
        return cod;
    };
    const qint64 medico = profissional(S("DR CARLOS MENDES"), S("225125"), S("0301010064"));
    ASSERT_GT(medico, 0) << mostrado().toStdString();
    EXPECT_EQ(valor(S("SELECT COUNT(*) FROM FUNCPROCED WHERE MED = ? AND PROCED = '0301010064'"), {medico}).toInt(), 1);
    const qint64 enfermeira = profissional(S("ENF LUCIA RAMOS"), S("223505"), QString());
    ASSERT_GT(enfermeira, 0) << mostrado().toStdString();
    // The administrator consults as this doctor.
    db.execute(S("INSERT INTO USUARIOSFUNC (FUNCIONARIO, USUARIO) VALUES (?, 1)"), {medico});

    // The patient, in the simplified register: the municipality, its state
    // and CEP come from the city hall row.
    {
        auto* f = abre<TfrmCadPac_Simpl>();
        TClientDataSet* p = f->cdsPaciente;
        ASSERT_EQ(p->State(), TDataSetState::dsInsert);
        EXPECT_EQ(p->Value(S("CODI_CIDADES")).toString(), S("4106902"));
        EXPECT_EQ(p->Value(S("UF")).toString(), S("PR"));
        EXPECT_EQ(p->Value(S("CEPE_PACIENTES")).toString(), S("80010000"));
        p->SetValue(S("NOME_PACIENTES"), kPaciente);
        p->SetValue(S("NMAE_PACIENTES"), S("MARIA DA SILVA"));
        p->SetValue(S("CODI_BAIRROS"), 1);
        p->SetValue(S("CODI_RUAS"), 1);
        p->SetValue(S("NUME_PACIENTES"), S("120"));
        p->SetValue(S("NASC_PACIENTES"), QDate(1985, 3, 12));
        p->SetValue(S("SEXO_PACIENTES"), S("M"));
        f->cboxRaca->setCurrentIndex(f->cboxRaca->findText(S("1 - Branca")));
        f->cboxRacaClick();
        f->btnGravarClick();
    }
    const qint64 paciente = valor(S("SELECT CODI_PACIENTES FROM PACIENTES WHERE NOME_PACIENTES = ?"), {kPaciente}).toLongLong();
    ASSERT_GT(paciente, 0) << mostrado().toStdString();
    EXPECT_EQ(valor(S("SELECT TRIM(CODI_CIDADES) || '/' || UF FROM PACIENTES WHERE CODI_PACIENTES = ?"), {paciente}).toString(),
              S("4106902/PR"));

    // Reception: the FAA with the attendance character. A resident of the
    // municipality is received without the question about another one.
    {
        dialogs->clear();
        auto* f = abre<TfrmRecepcao>();
        ASSERT_EQ(f->cdsAtendNovo->State(), TDataSetState::dsInsert);
        EXPECT_EQ(f->cboxCarater->count(), 6);
        digita(f->dbedtCodPac, QString::number(paciente));
        f->dbedtCodPacExit();
        EXPECT_EQ(f->dbedtNomePac->text(), kPaciente);
        digita(f->dbedtCodMed, QString::number(medico));
        f->dbedtCodMedExit();
        EXPECT_EQ(f->edtNomeMed->text(), S("DR CARLOS MENDES"));
        digita(f->dbedtCodEnf, QString::number(enfermeira));
        f->dbedtCodEnfExit();
        EXPECT_EQ(f->edtNomeEnf->text(), S("ENF LUCIA RAMOS"));
        f->dbmemMotivo->setPlainText(S("FEBRE E DOR DE GARGANTA"));
        escolhe(f->cboxCarater, S("01 - Eletivo"));
        f->btnGravarClick();
        // Nothing to say: the doctor belongs to the unit, the patient lives here.
        EXPECT_TRUE(dialogs->shown.isEmpty()) << mostrado().toStdString();
    }
    const qint64 faa = valor(S("SELECT MAX(COD) FROM ATENDNOVO WHERE PAC = ?"), {paciente}).toLongLong();
    ASSERT_GT(faa, 0) << mostrado().toStdString();
    EXPECT_EQ(valor(S("SELECT CARATER_COD FROM ATENDNOVO WHERE COD = ?"), {faa}).toInt(), 1);
    EXPECT_EQ(valor(S("SELECT MED FROM ATENDNOVO WHERE COD = ?"), {faa}).toLongLong(), medico);
    EXPECT_EQ(valor(S("SELECT ENFERM FROM ATENDNOVO WHERE COD = ?"), {faa}).toLongLong(), enfermeira);
    EXPECT_EQ(valor(S("SELECT COUNT(*) FROM ATPROCEDNOVO WHERE CODAT = ? AND CODPROCED = '0301010064'"), {faa}).toInt(), 1);

    // Triage: the FAA of the day is on screen; the vitals are stored.
    {
        auto* f = abre<TfrmTriagem>();
        ASSERT_FALSE(f->ListaVazia) << mostrado().toStdString();
        EXPECT_EQ(f->edtNroFAA->text(), QString::number(faa));
        digita(f->dbedtPressao1, S("120"));
        digita(f->dbedtPressao2, S("80"));
        digita(f->dbedtPeso, S("78,5"));
        digita(f->dbedtAltura, S("1,75"));
        f->dbedtPesoExit();
        dialogs->clear();
        f->btnGravarClick();
        EXPECT_TRUE(dialogs->wasShown(QStringLiteral("Triagem da FAA [%1] gravada com sucesso.").arg(faa))) << mostrado().toStdString();
    }
    EXPECT_EQ(valor(S("SELECT PRESSAO1 || '/' || PRESSAO2 FROM ATENDNOVO WHERE COD = ?"), {faa}).toString(), S("120/80"));
    EXPECT_DOUBLE_EQ(valor(S("SELECT PESO FROM ATENDNOVO WHERE COD = ?"), {faa}).toDouble(), 78.5);

    // Consultation with a prescription of the medicine; the prescription printed.
    RecordingReportOutput saida;
    QString textoReceita;
    {
        auto* f = abre<TfrmConsultaMedica>();
        f->edtCodDoutor->setText(QString::number(medico));
        f->edtCodDoutorExit();
        f->edtCodFAA->setText(QString::number(faa));
        f->edtCodFAAExit();
        ASSERT_EQ(f->cdsConsulta->State(), TDataSetState::dsInsert) << mostrado().toStdString();
        EXPECT_EQ(f->dbedtNomePac->text(), kPaciente);
        f->memProntuario->setPlainText(S("Amigdalite bacteriana."));
        f->edtTpRec->setText(S("1"));
        f->edtTpRecExit();
        f->edtDtElab->setText(dia(hoje));
        f->edtDtRetir->setText(dia(hoje));
        f->edtValidade->setText(S("30"));
        f->edtQtdRec->setText(S("1"));
        f->btnInclReceitaClick();
        f->edtCodMedRec->setText(S("1"));
        f->edtQtdMedic->setText(S("21"));
        f->edtPosologia->setText(S("1 cp de 8 em 8 horas"));
        f->btnInclMedicClick();
        ASSERT_EQ(f->cdsMedicam->RecordCount(), 1) << mostrado().toStdString();
        f->btnImprRec_SimplClick();
        ASSERT_EQ(saida.previewed.size(), 1u) << mostrado().toStdString();
        textoReceita = pdf(saida.lastPreviewed(), S("receita"));
        dialogs->clear();
        f->btnGravarClick();
        EXPECT_TRUE(dialogs->wasShown(S("gravada com sucesso"))) << mostrado().toStdString();
    }
    const qint64 consulta = valor(S("SELECT MAX(COD) FROM CONSULTANOVO WHERE CODREP = ?"), {faa}).toLongLong();
    ASSERT_GT(consulta, 0) << mostrado().toStdString();
    const qint64 receita = valor(S("SELECT MAX(COD) FROM RECEITAMED WHERE CONSULTA_COD = ?"), {consulta}).toLongLong();
    ASSERT_GT(receita, 0);
    EXPECT_EQ(valor(S("SELECT QT FROM ATMEDICNOVO WHERE RECEITAMED_COD = ? AND MEDIC_COD = 1"), {receita}).toInt(), 21);
    EXPECT_TRUE(textoReceita.contains(kPaciente)) << textoReceita.toStdString();
    EXPECT_TRUE(textoReceita.contains(S("AMOXICILINA"), Qt::CaseInsensitive)) << textoReceita.toStdString();

    // The stock the pharmacy dispenses from: a purchase of the medicine.
    const QDate validade = hoje.addYears(1);
    {
        auto* f = abre<TfrmEntradaMedicamentos>();
        f->cmbTipo->setCurrentIndex(f->cmbTipo->findText(S("Compra")));
        Q_EMIT f->cmbTipo->activated(f->cmbTipo->currentIndex());
        digita(f->dbedtCodFornec, S("1"));
        f->dbedtCodFornecExit();
        digita(f->dbedtNotaFiscal, S("NF1001"));
        f->edtCodigoPeca->setText(S("1"));
        f->edtCodigoPecaExit();
        f->edtQuantidade->setText(S("100"));
        f->edtValorEsq->setText(S("0,35"));
        f->edtValorEsqExit();
        f->edtLote->setText(S("AMX01"));
        f->edtValidade->setText(dia(validade));
        f->btnMaisClick();
        ASSERT_EQ(f->cdsItem->RecordCount(), 1) << mostrado().toStdString();
        f->btnGravarClick();
    }
    ASSERT_EQ(valor(S("SELECT QT FROM ESTMED WHERE COD = 1 AND LOTE = 'AMX01' AND ALMO = 1")).toInt(), 100)
        << mostrado().toStdString();

    // Dispensing of the prescription; the receipt printed.
    QString textoComprovante;
    {
        auto* f = abre<TfrmDistribMedic>();
        digita(f->dbedtCodPac, QString::number(paciente));
        f->dbedtCodPacExit();
        f->edtCodMedic->setText(S("1"));
        f->edtCodMedicExit();
        f->edtValidadeEnter();
        f->edtQuant->setText(S("21"));
        f->btnMaisClick();
        ASSERT_EQ(f->cdsItens->RecordCount(), 1) << mostrado().toStdString();
        dialogs->clear();
        f->btnGravarClick();
        const qint64 distrib = valor(S("SELECT MAX(COD) FROM DISTRIB WHERE CODPA = ?"), {paciente}).toLongLong();
        ASSERT_GT(distrib, 0) << mostrado().toStdString();
        f->cdsDistrMedic->Cancel();
        ASSERT_TRUE(f->cdsDistrMedic->Locate(S("COD"), distrib));
        const size_t antes = saida.previewed.size();
        f->btn1ViaClick();
        ASSERT_EQ(saida.previewed.size(), antes + 1) << mostrado().toStdString();
        textoComprovante = pdf(saida.lastPreviewed(), S("comprovante"));
    }
    EXPECT_EQ(valor(S("SELECT QT FROM ESTMED WHERE COD = 1 AND LOTE = 'AMX01' AND ALMO = 1")).toInt(), 79);
    EXPECT_TRUE(textoComprovante.contains(kPaciente)) << textoComprovante.toStdString();

    // The FAA sheet of the day.
    const size_t antes = saida.previewed.size();
    ImprimeFAA(QString::number(faa), QString::number(medico), QString(), QString::number(paciente), S("1"), QString(),
               QString(), true);
    ASSERT_EQ(saida.previewed.size(), antes + 1) << mostrado().toStdString();
    const QString textoFAA = pdf(saida.lastPreviewed(), S("faa"));
    EXPECT_TRUE(textoFAA.contains(kPaciente)) << textoFAA.toStdString();
    EXPECT_TRUE(textoFAA.contains(S("DR CARLOS MENDES"))) << textoFAA.toStdString();

    // The day's consultation counts as one of a resident of the municipality.
    const auto contagem = db.select(S("SELECT OUT_TOTAL_MUNIC, OUT_TOTAL_OUTROS_MUNIC "
                                      "FROM PR_QT_CONSULTAS_DIA(?, ?, NULL, NULL) WHERE OUT_DIA = ?"),
                                    {hoje.month(), hoje.year(), hoje.day()});
    ASSERT_EQ(contagem.size(), 1);
    EXPECT_EQ(contagem[0][0].toInt(), 1);
    EXPECT_EQ(contagem[0][1].toInt(), 0);
}
