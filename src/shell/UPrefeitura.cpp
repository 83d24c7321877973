#include "UPrefeitura.h"

#include "Abort.h"
#include "ClassRegistry.h"
#include "DataBinding.h"
#include "Dialogs.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UEventos.h"
#include "UFuncaoConfig.h"
#include "UFuncaoGeral.h"
#include "UFuncaoLocal.h"
#include "ULayout.h"
#include "UPesquisa_Montagem.h"
#include "UTexto.h"

#include <QBuffer>
#include <QFileInfo>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

REGISTRA_CLASSE(TfrmPrefeitura);

TfrmPrefeitura::TfrmPrefeitura(QWidget* parent) : TfrmCustomBase(parent)
{
    setObjectName(QStringLiteral("frmPrefeitura"));
    setWindowTitle(QStringLiteral("Cadastro Prefeitura"));
    cdsPrincipal = new TClientDataSet(this, QStringLiteral("cdsPrincipal"));
    cdsPrincipal->setObjectName(QStringLiteral("cdsPrincipal"));
    cdsPrincipal->CommandText = QStringLiteral("SELECT   P.*,   C.NOME_CIDADES FROM PREFEITURA P ") + QStringLiteral("\r\n")
        + QStringLiteral("  LEFT JOIN CIDADES C ON C.CODI_CIDADES = P.CIDADE");
    cdsPrincipal->UpdateTableName = QStringLiteral("PREFEITURA");
    cdsPrincipal->OnReconcileError = [this](TClientDataSet& ds, const DbError& e, TUpdateKind k, const TDeltaRecord& d) {
        cdsPrincipalReconcileError(ds, e, k, d);
    };
    cdsPrincipal->BeforeUpdateRecord = [this](TClientDataSet&, DbTransaction&, const TDeltaRecord&, bool&) {
        dspPrincipalBeforeUpdateRecord();
    };
    montaTela();
    conecta();
}

void TfrmPrefeitura::montaTela()
{
    dbedtNome = componente<QLineEdit>(this, "dbedtNome");
    lblNome = rotulo(QStringLiteral("Nome:"), dbedtNome, this, "lblNome");
    dbedtEndereco = componente<QLineEdit>(this, "dbedtEndereco");
    lblEndereco = rotulo(QStringLiteral("Endereço:"), dbedtEndereco, this, "lblEndereco");
    dbedtCodCidade = componente<QLineEdit>(this, "dbedtCodCidade");
    lblCidade = rotulo(QStringLiteral("Cidade:"), dbedtCodCidade, this, "lblCidade");
    spbtnPesqMunic = componente<QToolButton>(this, "spbtnPesqMunic");
    spbtnPesqMunic->setText(QStringLiteral("..."));
    spbtnPesqMunic->setToolTip(QStringLiteral("Pesquisa Municípios"));
    spbtnPesqMunic->setFocusPolicy(Qt::NoFocus);
    dbedtNomeCidade = componente<QLineEdit>(this, "dbedtNomeCidade");
    dbedtNomeCidade->setReadOnly(true);
    dbedtNomeCidade->setFocusPolicy(Qt::NoFocus);
    dbedtUF = componente<QLineEdit>(this, "dbedtUF");
    lblUF = rotulo(QStringLiteral("UF:"), dbedtUF, this, "lblUF");
    dbedtCNPJ = componente<QLineEdit>(this, "dbedtCNPJ");
    lblCNPJ = rotulo(QStringLiteral("CNPJ:"), dbedtCNPJ, this, "lblCNPJ");
    dbedtCEP = componente<QLineEdit>(this, "dbedtCEP");
    lblCEP = rotulo(QStringLiteral("CEP:"), dbedtCEP, this, "lblCEP");

    gbSecretaria = componente<QGroupBox>(this, "gbSecretaria");
    gbSecretaria->setTitle(QStringLiteral("Secretaria de Saúde"));
    dbedtSecret = componente<QLineEdit>(gbSecretaria, "dbedtSecret");
    lblSecret = rotulo(QStringLiteral("Secretário:"), dbedtSecret, gbSecretaria, "lblSecret");
    dbedtDiretor1 = componente<QLineEdit>(gbSecretaria, "dbedtDiretor1");
    lblDiretor1 = rotulo(QStringLiteral("Diretor:"), dbedtDiretor1, gbSecretaria, "lblDiretor1");
    dbedtDiretor2 = componente<QLineEdit>(gbSecretaria, "dbedtDiretor2");
    lblDiretor2 = rotulo(QStringLiteral("Respons.:"), dbedtDiretor2, gbSecretaria, "lblDiretor2");
    auto* sec = new QGridLayout(gbSecretaria);
    sec->addWidget(lblSecret, 0, 0);
    sec->addWidget(dbedtSecret, 0, 1);
    sec->addWidget(lblDiretor1, 1, 0);
    sec->addWidget(dbedtDiretor1, 1, 1);
    sec->addWidget(lblDiretor2, 2, 0);
    sec->addWidget(dbedtDiretor2, 2, 1);

    gbAssinatura = componente<QGroupBox>(this, "gbAssinatura");
    gbAssinatura->setTitle(QStringLiteral(" Assinatura no Alvará "));
    imgAssinatura = componente<QLabel>(gbAssinatura, "imgAssinatura");
    imgAssinatura->setMinimumSize(200, 60);
    imgAssinatura->setScaledContents(true);
    btnBuscar = componente<QPushButton>(gbAssinatura, "btnBuscar");
    btnBuscar->setText(QStringLiteral("Buscar"));
    btnExcluir = componente<QPushButton>(gbAssinatura, "btnExcluir");
    btnExcluir->setText(QStringLiteral("Excluir"));
    auto* ass = new QHBoxLayout(gbAssinatura);
    ass->addWidget(imgAssinatura, 1);
    auto* assBotoes = new QVBoxLayout;
    assBotoes->addWidget(btnBuscar);
    assBotoes->addWidget(btnExcluir);
    assBotoes->addStretch();
    ass->addLayout(assBotoes);

    btnGravar = componente<QPushButton>(this, "btnGravar");
    btnGravar->setText(QStringLiteral("Gravar (F4)"));
    btnFechar = componente<QPushButton>(this, "btnFechar");
    btnFechar->setText(QStringLiteral("Fechar"));

    auto* grade = new QGridLayout;
    grade->addWidget(lblNome, 0, 0);
    grade->addWidget(dbedtNome, 0, 1, 1, 3);
    grade->addWidget(lblEndereco, 1, 0);
    grade->addWidget(dbedtEndereco, 1, 1, 1, 3);
    grade->addWidget(lblCidade, 2, 0);
    auto* cidade = new QHBoxLayout;
    cidade->addWidget(dbedtCodCidade);
    cidade->addWidget(spbtnPesqMunic);
    cidade->addWidget(dbedtNomeCidade, 1);
    grade->addLayout(cidade, 2, 1);
    grade->addWidget(lblUF, 2, 2);
    grade->addWidget(dbedtUF, 2, 3);
    grade->addWidget(lblCNPJ, 3, 0);
    grade->addWidget(dbedtCNPJ, 3, 1);
    grade->addWidget(lblCEP, 3, 2);
    grade->addWidget(dbedtCEP, 3, 3);
    auto* botoes = linhaDeBotoes({btnGravar, btnFechar});
    auto* principal = new QVBoxLayout(this);
    principal->addLayout(grade);
    principal->addWidget(gbSecretaria);
    principal->addWidget(gbAssinatura);
    principal->addLayout(botoes);

    DataBinding::bindEdit(dbedtNome, cdsPrincipal, QStringLiteral("NOME"));
    DataBinding::bindEdit(dbedtEndereco, cdsPrincipal, QStringLiteral("ENDERECO"));
    DataBinding::bindEdit(dbedtCodCidade, cdsPrincipal, QStringLiteral("CIDADE"));
    DataBinding::bindEdit(dbedtUF, cdsPrincipal, QStringLiteral("UF"));
    DataBinding::bindEdit(dbedtCEP, cdsPrincipal, QStringLiteral("CEP"));
    // Eight digits, kept without the punctuation, as the municipality
    // register keeps its CEP and a new patient takes it.
    DataBinding::setEditMask(dbedtCEP, QStringLiteral("99.999-999;0;_"));
    DataBinding::bindEdit(dbedtSecret, cdsPrincipal, QStringLiteral("SECRET"));
    DataBinding::bindEdit(dbedtDiretor1, cdsPrincipal, QStringLiteral("DIRETOR1"));
    DataBinding::bindEdit(dbedtDiretor2, cdsPrincipal, QStringLiteral("DIRETOR2"));
}

void TfrmPrefeitura::conecta()
{
    for (QLineEdit* e : {dbedtCodCidade, dbedtCNPJ, dbedtNomeCidade}) e->installEventFilter(this);
    connect(spbtnPesqMunic, &QToolButton::clicked, this, &TfrmPrefeitura::spbtnPesqMunicClick);
    connect(btnGravar, &QPushButton::clicked, this, &TfrmPrefeitura::btnGravarClick);
    connect(btnExcluir, &QPushButton::clicked, this, &TfrmPrefeitura::btnExcluirClick);
    connect(btnBuscar, &QPushButton::clicked, this, &TfrmPrefeitura::btnBuscarClick);
    connect(btnFechar, &QPushButton::clicked, this, &TfrmPrefeitura::btnFecharClick);
    // The tax number is stored without its punctuation.
    connect(dbedtCNPJ, &QLineEdit::textEdited, this, [this](const QString& t) {
        if (!cdsPrincipal->Active() || SomenteLeitura) return;
        garanteEdicao();
        const QString digitos = ApenasDigitos(t);
        cdsPrincipal->SetValue(QStringLiteral("CNPJ"), digitos.isEmpty() ? QVariant() : QVariant(digitos));
    });
    connect(cdsPrincipal, &TClientDataSet::recordChanged, this, &TfrmPrefeitura::mostraRegistro);
    connect(cdsPrincipal, &TClientDataSet::layoutChanged, this, &TfrmPrefeitura::mostraRegistro);
    connect(cdsPrincipal, &TClientDataSet::fieldChanged, this, [this](TField* f) {
        if (f && f->FieldName.compare(QLatin1String("ASSINSECR"), Qt::CaseInsensitive) == 0) mostraAssinatura();
    });
}

bool TfrmPrefeitura::eventFilter(QObject* watched, QEvent* event)
{
    auto* edit = qobject_cast<QLineEdit*>(watched);
    if (edit && event->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        if (edit == dbedtCodCidade && RepassaTecla(event, [this](int& t) { dbedtCodCidadeKeyDown(t); })) return true;
        // Only the city code and the tax number take digits alone; the base
        // form also watches the name, the address and the other free texts.
        const bool digitos = edit == dbedtCodCidade || edit == dbedtCNPJ || edit == dbedtNomeCidade;
        if (digitos && !k->text().isEmpty() && k->text().at(0).isPrint()) {
            QChar c = k->text().at(0);
            if (edit == dbedtCodCidade) edt_cod_cidadeKeyPress(c);
            else dbedtCNPJKeyPress(c);
            if (c.isNull()) return true;
        }
    } else if (event->type() == QEvent::FocusOut && SaidaReal(event)) {
        if (watched == dbedtCodCidade) dbedtCodCidadeExit();
        else if (watched == dbedtCNPJ) dbedtCNPJExit();
    }
    return TfrmCustomBase::eventFilter(watched, event);
}

void TfrmPrefeitura::FormShow(QObject* Sender)
{
    TfrmCustomBase::FormShow(Sender);
    if (cdsPrincipal->Active()) return;
    cdsPrincipal->Open();
    dspPrincipalBeforeUpdateRecord();
    dbedtCNPJ->setInputMask(QStringLiteral("00.000.000/0000-00;_"));
    // A read-only row shows the record and changes nothing in it.
    SomenteLeitura = TFuncaoConfig::VerificaPermissao(QString::fromLatin1(metaObject()->className()),
                                                      dmGeral ? dmGeral->CodigoUsuario : QString(), QStringLiteral("1"));
    if (SomenteLeitura) {
        for (const auto& f : cdsPrincipal->Fields()) f->ReadOnly = true;
        for (QWidget* w : {static_cast<QWidget*>(btnGravar), static_cast<QWidget*>(btnBuscar),
                           static_cast<QWidget*>(btnExcluir), static_cast<QWidget*>(spbtnPesqMunic)})
            w->setEnabled(false);
        dbedtCNPJ->setReadOnly(true);
        cdsPrincipal->Last();
    }
    mostraRegistro();
}

void TfrmPrefeitura::mostraRegistro()
{
    if (!cdsPrincipal->Active()) return;
    dbedtNomeCidade->setText(cdsPrincipal->FieldByName(QStringLiteral("NOME_CIDADES"))->AsString());
    mostraCNPJ();
    mostraAssinatura();
}

void TfrmPrefeitura::mostraCNPJ()
{
    const QString cnpj = cdsPrincipal->FieldByName(QStringLiteral("CNPJ"))->AsString();
    if (ApenasDigitos(dbedtCNPJ->text()) != cnpj) dbedtCNPJ->setText(cnpj);
}

void TfrmPrefeitura::mostraAssinatura()
{
    QPixmap imagem;
    if (cdsPrincipal->Active()) imagem.loadFromData(cdsPrincipal->FieldByName(QStringLiteral("ASSINSECR"))->Value().toByteArray());
    imgAssinatura->setPixmap(imagem);
}

void TfrmPrefeitura::garanteEdicao()
{
    if (cdsPrincipal->State() == TDataSetState::dsBrowse) {
        if (cdsPrincipal->IsEmpty()) cdsPrincipal->Insert();
        else cdsPrincipal->Edit();
    }
}

// ---------------------------------------------------------------- city and tax number

void TfrmPrefeitura::edt_cod_cidadeKeyPress(QChar& Key)
{
    const QString permitidas = dmConexao ? dmConexao->TeclasNumero : QStringLiteral("0123456789\b");
    if (!permitidas.contains(Key)) Key = QChar();
}

void TfrmPrefeitura::dbedtCNPJKeyPress(QChar& Key) { edt_cod_cidadeKeyPress(Key); }

void TfrmPrefeitura::dbedtCodCidadeKeyDown(int& Key)
{
    TFuncaoLocal::TeclaPesquisa(QStringLiteral("frmMunicipio"), spbtnPesqMunic, Key, false);
}

void TfrmPrefeitura::spbtnPesqMunicClick()
{
    if (SomenteLeitura) return;
    TPesq_Monta::Pesquisa(QStringLiteral("frmMunicipio"), spbtnPesqMunic->objectName(), false, dbedtCodCidade, nullptr);
    TFuncaoConfig::PreencheCampoPesquisa(cdsPrincipal, dbedtCodCidade, dbedtCNPJ);
    dbedtCodCidadeExit();
}

void TfrmPrefeitura::dbedtCodCidadeExit()
{
    dbedtNomeCidade->clear();
    const QString codigo = dbedtCodCidade->text().trimmed();
    bool ok = false;
    const qint64 numero = codigo.toLongLong(&ok);
    if (codigo.isEmpty() || !ok) return;
    if (TFuncaoGeral::AbreSQL1(QStringLiteral("select nome_cidades from cidades where codi_cidades = ?"), {numero}) > 0)
        dbedtNomeCidade->setText(dmGeral->SDS1->FieldByName(QStringLiteral("NOME_CIDADES"))->AsString());
}

void TfrmPrefeitura::dbedtCNPJExit()
{
    if (!cdsPrincipal->Active()) return;
    const QString cnpj = cdsPrincipal->FieldByName(QStringLiteral("CNPJ"))->AsString().trimmed();
    if (cnpj.isEmpty()) return;
    if (!TCheckCGC::IsValid(cnpj)) TFuncaoGeral::Mensagem(QStringLiteral("CNPJ inválido"));
}

// ---------------------------------------------------------------- signature

void TfrmPrefeitura::btnBuscarClick()
{
    if (SomenteLeitura) return;
    const QString arquivo = Dialogs::openFileName(
        QStringLiteral("Assinatura"), QString(),
        QStringLiteral("Bitmap do Windows(*.BMP) (*.bmp);;Arquivos (*.JPG, *.PNG) (*.jpg *.png)"));
    if (arquivo.isEmpty()) return;
    const QString ext = QFileInfo(arquivo).suffix().toUpper();
    const char* formato = ext == QLatin1String("BMP") ? "BMP"
        : ext == QLatin1String("PNG")                 ? "PNG"
        : (ext == QLatin1String("JPG") || ext == QLatin1String("JPEG")) ? "JPG"
                                                                        : nullptr;
    QImage imagem;
    if (!formato || !imagem.load(arquivo, formato)) {
        TFuncaoGeral::Mensagem(QStringLiteral("Não foi possível carregar a imagem ") + arquivo + QLatin1Char('.'));
        return;
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    imagem.save(&buffer, "BMP");
    garanteEdicao();
    cdsPrincipal->SetValue(QStringLiteral("ASSINSECR"), bytes);
    mostraAssinatura();
}

void TfrmPrefeitura::btnExcluirClick()
{
    if (SomenteLeitura) return;
    if (!cdsPrincipal->Active()) return;
    garanteEdicao();
    cdsPrincipal->FieldByName(QStringLiteral("ASSINSECR"))->Clear();
    mostraAssinatura();
}

// ---------------------------------------------------------------- saving

void TfrmPrefeitura::dspPrincipalBeforeUpdateRecord()
{
    // The row is found by its name; the city's name is never written.
    cdsPrincipal->SetKeyFields({QStringLiteral("NOME")});
    if (TField* f = cdsPrincipal->FindField(QStringLiteral("NOME_CIDADES"))) f->InUpdate = false;
}

void TfrmPrefeitura::btnGravarClick()
{
    if (SomenteLeitura) return;
    if (!cdsPrincipal->Active()) return;
    if (cdsPrincipal->State() != TDataSetState::dsBrowse) {
        if (cdsPrincipal->FieldByName(QStringLiteral("NOME"))->AsString().trimmed().isEmpty()) {
            TFuncaoGeral::Mensagem(QStringLiteral("Nome está Vazio!"), dbedtNome);
            return;
        }
        cdsPrincipal->Post();
    }
    if (cdsPrincipal->ChangeCount() == 0) return;
    m_erroGravacao.clear();
    if (cdsPrincipal->ApplyUpdates(0) != 0) {
        // The edits stay on screen to be corrected.
        TFuncaoGeral::Mensagem(QStringLiteral("Erro ao salvar dados da Prefeitura.") + QLatin1Char('\r') + m_erroGravacao);
        return;
    }
    dbedtCodCidadeExit();
}

void TfrmPrefeitura::cdsPrincipalReconcileError(TClientDataSet& DataSet, const DbError& E, TUpdateKind UpdateKind,
                                                const TDeltaRecord& Delta)
{
    Q_UNUSED(DataSet);
    Q_UNUSED(UpdateKind);
    Q_UNUSED(Delta);
    m_erroGravacao = E.message();
}

void TfrmPrefeitura::btnFecharClick() { fechaJanela(); }
